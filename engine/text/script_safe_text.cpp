#include "engine/text/script_safe_text.h"

#include <algorithm>

namespace gridwright::engine {

std::string ScriptSafeMultilineText(std::string text) {
  std::erase(text, '\r');
  while (!text.empty() && text.back() == '\n') text.pop_back();

  std::string out;
  out.reserve(text.size() + 8);
  bool lineStart = false;  // the first line follows the command's options on the same line
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' && (i == 0 || lineStart)) out += ' ';
    if (lineStart && c != '\n') {
      const std::size_t firstVisible = text.find_first_not_of(' ', i);
      if (firstVisible != std::string::npos && text[firstVisible] == ';') out += "{}";
    }
    out += c;
    lineStart = c == '\n';
  }
  return out;
}

std::string ScriptSafeSingleLineText(std::string text) {
  std::erase(text, '\r');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace gridwright::engine
