// Reads a script back the way AutoCAD executes it, to show that every text stays inside its
// own command: a lone CR, an LF and a CR LF each end a line; an empty line at the command
// prompt repeats the last command; a line that begins with ";" is a comment and is skipped.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp932.h"

namespace gridwright::engine::testing {

// The lines of a script file, decoded from code page 932.
inline std::vector<std::string> ReadScriptLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(platform::FromCp932(line));
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(platform::FromCp932(line));
  return lines;
}

// One command as AutoCAD takes it from the script.
struct ReadCommand {
  std::string line;     // the command's first line
  std::string content;  // -MTEXT: the text entered, lines joined by "\n"; TEXT: the text
};

// Whether the inline codes of a multiline text's content are well formed: every backslash
// starts an escape or a known code, and the braces balance. A stray backslash would eat what
// follows it as a code.
inline bool MTextCodesAreSound(const std::string& content) {
  int depth = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '{') ++depth;
    if (c == '}' && --depth < 0) return false;
    if (c != '\\') continue;
    if (++i >= content.size()) return false;
    const char code = content[i];
    if (code == '\\' || code == '{' || code == '}' || code == 'L' || code == 'l' || code == 'O' || code == 'o') continue;
    if (code == 'C' || code == 'A' || code == 'H') {
      const std::size_t end = content.find(';', i);
      if (end == std::string::npos) return false;
      i = end;
      continue;
    }
    if (code == 'U' && content.compare(i, 2, "U+") == 0 && i + 5 < content.size()) {
      i += 5;
      continue;
    }
    return false;
  }
  return depth == 0;
}

// The commands of a script, or a description of the first place where AutoCAD would read it
// otherwise than written ("" in `error` when the script reads back cleanly).
struct ReadScript {
  std::vector<ReadCommand> commands;
  std::string error;
};

inline ReadScript ReadBack(const std::vector<std::string>& lines) {
  ReadScript script;
  auto fail = [&](std::size_t i, const std::string& why) {
    script.error = "line " + std::to_string(i + 1) + ": " + why;
    return script;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) return fail(i, "an empty line repeats the last command");
    if (line[0] == ';') return fail(i, "a comment");
    ReadCommand command{line, {}};
    if (line.starts_with("-LAYER S ") || line.starts_with("LINE ")) {
      if (i + 1 >= lines.size() || !lines[i + 1].empty()) return fail(i, "the command is not ended");
      ++i;
    } else if (line.starts_with("-MTEXT ")) {
      const std::size_t width = line.find(" W ");
      if (width == std::string::npos) return fail(i, "no width option");
      const std::size_t start = line.find(' ', width + 3);
      if (start == std::string::npos) return fail(i, "no text");
      command.content = line.substr(start + 1);
      for (++i;; ++i) {
        if (i >= lines.size()) return fail(i, "the text entry is not ended");
        if (lines[i].empty()) break;
        if (lines[i][0] == ';') return fail(i, "a line of the text is read as a comment");
        command.content += "\n" + lines[i];
      }
      if (!MTextCodesAreSound(command.content)) return fail(i, "broken codes in " + command.content);
    } else if (line.starts_with("TEXT S ")) {
      // "TEXT S style [J j] x,-y height angle text"
      std::size_t at = line.find(' ', 7);  // after the style (the tests' styles have no spaces)
      if (at == std::string::npos) return fail(i, "an incomplete TEXT");
      ++at;
      const int fields = line.compare(at, 2, "J ") == 0 ? 5 : 3;  // [J word] point height angle
      for (int f = 0; f < fields; ++f) {
        at = line.find(' ', at);
        if (at == std::string::npos) return fail(i, "an incomplete TEXT");
        ++at;
      }
      command.content = line.substr(at);
    } else if (line == "_ZOOM E") {
      if (i + 1 != lines.size()) return fail(i, "commands after the last zoom");
    } else {
      return fail(i, "not a command: " + line);
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace gridwright::engine::testing
