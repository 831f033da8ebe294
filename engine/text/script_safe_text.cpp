#include "engine/text/script_safe_text.h"

#include <algorithm>

namespace gridwright::engine {

namespace {

// The text without its CRs, as a view into `text` or (only for a text that holds a CR) into
// `scratch`.
std::string_view WithoutCarriageReturns(std::string_view text, std::string& scratch) {
  if (text.find('\r') != std::string_view::npos) {
    scratch.assign(text);
    std::erase(scratch, '\r');
    text = scratch;
  }
  return text;
}

}  // namespace

std::string ScriptSafeMultilineText(std::string text) {
  std::string out;
  ScriptSafeMultilineText(text, out);
  return out;
}

void ScriptSafeMultilineText(std::string_view input, std::string& out) {
  std::string scratch;
  std::string_view text = WithoutCarriageReturns(input, scratch);
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);

  out.clear();
  out.reserve(text.size() + 8);
  bool lineStart = false;  // the first line follows the command's options on the same line
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' && (i == 0 || lineStart)) out += ' ';
    if (lineStart && c != '\n') {
      const std::size_t firstVisible = text.find_first_not_of(' ', i);
      if (firstVisible != std::string_view::npos && text[firstVisible] == ';') out += "{}";
    }
    out += c;
    lineStart = c == '\n';
  }
}

std::string ScriptSafeSingleLineText(std::string text) {
  std::string out;
  ScriptSafeSingleLineText(text, out);
  return out;
}

void ScriptSafeSingleLineText(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (const char c : text) {
    if (c != '\r') out += c == '\n' ? ' ' : c;
  }
}

}  // namespace gridwright::engine
