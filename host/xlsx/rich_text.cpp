/*
 * Collects one string item from parser events into UTF-16 text and formatting runs, and maps run
 * properties to fonts in the workbook. Start and End track which element is open, Text gathers
 * characters inside a t element, and Finish hands the result to the workbook and empties the
 * reader.
 */
#include "host/xlsx/rich_text.h"

#include <algorithm>

#include "host/xlsx/package_text.h"

namespace gridwright::host::xlsx {

// Looks the properties up by a text key. Only fonts added here are known, so a run font equal to
// one of the style sheet's still gets its own entry.
std::uint16_t RunFonts::FontOf(const FontProperties& p) {
  std::string key = p.name;
  // The separator keeps neighbouring fields apart: a name ending in "1" with size 2 must not give
  // the same key as a shorter name with size 12.
  key += '\x1f' + std::to_string(p.points) + '\x1f' + std::to_string(p.underline) + '\x1f' + std::to_string(p.escapement) +
         '\x1f' + std::to_string(static_cast<int>(p.color.kind)) + '\x1f' + std::to_string(p.color.value) + '\x1f' +
         std::to_string(p.color.tint);
  const auto found = known_.find(key);
  if (found != known_.end()) return found->second;
  // Font numbers are 16 bits and kCellFont is taken: past that, runs keep the cell's font.
  if (book_.fonts.size() >= model::kCellFont) return model::kCellFont;
  book_.fonts.push_back(ToModelFont(p, book_.palette, theme_));
  const auto index = static_cast<std::uint16_t>(book_.fonts.size() - 1);
  known_.emplace(std::move(key), index);
  return index;
}

void RichTextReader::Start(const XmlElement& e) {
  if (e.ns() != Ns::Main) return;
  const std::string_view local = e.local();
  // Once inside a phonetic run every nested main-namespace element counts, so End finds the
  // matching close and the run's own r and t elements are ignored.
  if (phonetic_ > 0 || local == "rPh") {
    ++phonetic_;
    return;
  }
  if (local == "t") {
    inText_ = true;
    utf8_.clear();
  } else if (local == "r") {
    runProperties_ = FontProperties{};
    runHasProperties_ = false;
    runStart_ = text_.size();
  } else if (local == "rPr") {
    inRunProperties_ = true;
    runHasProperties_ = true;
  } else if (inRunProperties_) {
    ReadFontProperty(e, runProperties_);
  }
}

void RichTextReader::End(std::string_view local, Ns ns) {
  if (ns != Ns::Main) return;
  if (phonetic_ > 0) {
    --phonetic_;
    return;
  }
  if (local == "t") {
    inText_ = false;
    // Decoded only when the element closes: the parser may deliver text in pieces, and a cut could
    // fall inside an escape or a multi-byte character.
    AppendPackageText(utf8_, text_);
    utf8_.clear();
  } else if (local == "rPr") {
    inRunProperties_ = false;
  } else if (local == "r" && runStart_ <= 0xFFFF) {
    // The run's text is in; its font starts where that text started.
    runs_.push_back({static_cast<std::uint16_t>(runStart_),
                     runHasProperties_ ? fonts_.FontOf(runProperties_) : model::kCellFont});
  }
}

void RichTextReader::Text(std::string_view text) {
  if (inText_ && phonetic_ == 0) utf8_.append(text);
}

std::uint32_t RichTextReader::Finish(model::Workbook& book) {
  std::vector<model::Run> runs;
  // The swap leaves runs_ empty for the next text.
  runs.swap(runs_);
  const std::uint32_t index = book.AddString(text_, runs);
  text_.clear();
  return index;
}

}  // namespace gridwright::host::xlsx
