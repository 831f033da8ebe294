// A text of a package with its formatting runs: a shared string (<si>) or an inline string
// (<is>). Phonetic runs (<rPh>, furigana) and <phoneticPr> are not part of the text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/model/workbook_model.h"
#include "host/xlsx/colors.h"
#include "host/xlsx/font_properties.h"
#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {

// The model fonts of run properties, each distinct one added to the workbook once.
class RunFonts {
 public:
  RunFonts(model::Workbook& book, const ThemeColors& theme) : book_(book), theme_(theme) {}
  std::uint16_t FontOf(const FontProperties& properties);

 private:
  model::Workbook& book_;
  const ThemeColors& theme_;
  std::map<std::string, std::uint16_t> known_;
};

// Fed the elements inside <si> or <is> (not the element itself), then Finish adds the text.
class RichTextReader {
 public:
  explicit RichTextReader(RunFonts& fonts) : fonts_(fonts) {}
  void Start(const XmlElement& element);
  void End(std::string_view local, Ns ns);
  void Text(std::string_view text);
  // Adds the text and its runs to the workbook's strings and returns its index; the reader is
  // then ready for the next text.
  std::uint32_t Finish(model::Workbook& book);

 private:
  RunFonts& fonts_;
  std::string utf8_;  // the piece of text being collected
  std::u16string text_;
  std::vector<model::Run> runs_;
  FontProperties runProperties_;
  std::size_t runStart_ = 0;
  bool inText_ = false;
  bool inRunProperties_ = false;
  bool runHasProperties_ = false;
  int phonetic_ = 0;  // depth inside <rPh>
};

}  // namespace gridwright::host::xlsx
