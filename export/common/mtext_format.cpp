/*
 * Reads the content of a multiline text in one pass and sorts its characters into lines and runs
 * of equal look. The parser holds a current look, which the format codes change and which braces
 * save and restore; Run handles plain characters, braces and line feeds, and leaves anything after
 * a backslash to Code. Both add text through Char, which decides whether a new run is needed.
 * CodePoints is independent of the parser and decodes UTF-8 for callers that work character by
 * character.
 */
#include "export/common/mtext_format.h"

#include <charconv>
#include <string>

namespace gridwright::exporting {
namespace {

// The fields of a TextRun other than its text. Char compares them with the last run, so a new
// attribute has to be added here, in TextRun and in both places in Char.
struct Look {
  int colourIndex = 256;
  bool underline = false;
  bool overline = false;
  float heightFactor = 1;
  RunAlignment alignment = RunAlignment::Base;
  bool operator==(const Look&) const = default;
};

// Good for one Run, which moves the lines out. The content is held as a view and must outlive the
// parser.
class Parser {
 public:
  Parser(std::string_view content, float height) : in_(content), height_(height) {}

  std::vector<TextLine> Run() {
    // There is at least one line even for empty content; LayOutText counts on this when it
    // subtracts one from the number of lines.
    lines_.emplace_back();
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      // A backslash at the very end has no code letter after it and is kept as a plain character.
      if (c == '\\' && pos_ + 1 < in_.size()) {
        Code();
      } else if (c == '{') {
        stack_.push_back(look_);
        ++pos_;
      } else if (c == '}') {
        // A closing brace without a partner is dropped and leaves the look alone.
        if (!stack_.empty()) {
          look_ = stack_.back();
          stack_.pop_back();
        }
        ++pos_;
      } else if (c == '\n') {
        lines_.emplace_back();
        ++pos_;
      } else if (c == '\r') {
        // Dropped, so that a CR LF pair starts one new line and not two.
        ++pos_;
      } else {
        Char(std::string_view(&in_[pos_], 1));
        ++pos_;
      }
    }
    return std::move(lines_);
  }

 private:
  // A run starts when the line is empty or the look differs from that of the last run: "a{b}c"
  // stays one run, "a{\Lb}c" becomes three. Run passes the bytes of a longer UTF-8 character one
  // by one, and they join up again in the run's text.
  void Char(std::string_view bytes) {
    TextLine& line = lines_.back();
    if (line.empty() || !(Look{line.back().colourIndex, line.back().underline, line.back().overline,
                                line.back().heightFactor, line.back().alignment} == look_))
      line.push_back(TextRun{{}, look_.colourIndex, look_.underline, look_.overline,
                             look_.heightFactor, look_.alignment});
    line.back().text.append(bytes);
  }

  // The value of a code up to its ";" (the ";" is consumed).
  std::string_view Value() {
    const std::size_t end = in_.find(';', pos_);
    const std::size_t stop = end == std::string_view::npos ? in_.size() : end;
    const std::string_view value = in_.substr(pos_, stop - pos_);
    // Without a ";" the rest of the content is taken as the value.
    pos_ = end == std::string_view::npos ? in_.size() : end + 1;
    return value;
  }

  // Zero, negative and unreadable numbers give the fallback, so a height factor cannot become zero
  // or negative here.
  static float Number(std::string_view text, float fallback) {
    float value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && value > 0 ? value : fallback;
  }

  void Code() {
    const char code = in_[pos_ + 1];
    // From here on pos_ stands just behind the code letter, where a value would begin.
    pos_ += 2;
    switch (code) {
      case '\\': case '{': case '}':
        Char(std::string_view(&in_[pos_ - 1], 1));
        break;
      case 'P': case 'X':
        lines_.emplace_back();
        break;
      case '~':
        Char("\xC2\xA0");
        break;
      case 'L': look_.underline = true; break;
      case 'l': look_.underline = false; break;
      case 'O': look_.overline = true; break;
      case 'o': look_.overline = false; break;
      case 'K': case 'k': case 'N': break;
      case 'C': {
        int index = 256;
        const std::string_view v = Value();
        // An unreadable number leaves the index at 256, the layer's colour.
        std::from_chars(v.data(), v.data() + v.size(), index);
        look_.colourIndex = index;
        break;
      }
      case 'H': {
        std::string_view v = Value();
        if (!v.empty() && (v.back() == 'x' || v.back() == 'X')) {
          // A relative height builds on the current one: \H0.5x; twice gives 0.25. An absolute one
          // replaces it: \H7; in a text of height 10 gives 0.7.
          look_.heightFactor *= Number(v.substr(0, v.size() - 1), 1);
        } else if (height_ > 0) {
          look_.heightFactor = Number(v, height_) / height_;
        }
        break;
      }
      case 'A': {
        const std::string_view v = Value();
        if (v == "0") look_.alignment = RunAlignment::Bottom;
        else if (v == "1") look_.alignment = RunAlignment::Middle;
        else if (v == "2") look_.alignment = RunAlignment::Top;
        break;
      }
      case 'U':
        if (pos_ < in_.size() && in_[pos_] == '+' && pos_ + 5 <= in_.size()) {
          unsigned value = 0;
          const auto r = std::from_chars(in_.data() + pos_ + 1, in_.data() + pos_ + 5, value, 16);
          // All four hex digits must have been read; otherwise pos_ has not moved, and the text
          // after "\U" is read as ordinary content.
          if (r.ptr == in_.data() + pos_ + 5) {
            pos_ += 5;
            // A character outside the plane comes as the escapes of its surrogate pair.
            if (value >= 0xD800 && value < 0xDC00 && in_.substr(pos_, 3) == "\\U+" && pos_ + 7 <= in_.size()) {
              unsigned low = 0;
              const auto r2 = std::from_chars(in_.data() + pos_ + 3, in_.data() + pos_ + 7, low, 16);
              if (r2.ptr == in_.data() + pos_ + 7 && low >= 0xDC00 && low < 0xE000) {
                pos_ += 7;
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
              }
            }
            std::string bytes;
            AppendUtf8(bytes, static_cast<char32_t>(value));
            Char(bytes);
            break;
          }
        }
        Char("\\U");
        break;
      case 'f': case 'F': case 'W': case 'Q': case 'T': case 'p': case 'S': case 'c':
        Value();
        break;
      default:
        // Not a code: the backslash stands for itself.
        Char("\\");
        // Steps back so that Run reads the character after the backslash in the usual way; a line
        // feed there still breaks the line.
        pos_ -= 1;
        break;
    }
  }

  std::string_view in_;
  float height_;
  std::size_t pos_ = 0;
  Look look_;
  std::vector<Look> stack_;
  std::vector<TextLine> lines_;
};

}  // namespace

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte give the length. Zero marks a byte that cannot start a
    // character; it and a sequence cut off by the end of the text cost one byte each, so the loop
    // still moves on.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, and each further byte adds six: E3 81 82
    // gives 3, then 0xC1, then 0x3042.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::vector<TextLine> ParseMTextContent(std::string_view content, float height) {
  return Parser(content, height).Run();
}

}  // namespace gridwright::exporting
