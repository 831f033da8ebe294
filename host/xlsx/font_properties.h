// The properties of a font as a package states them: a style sheet's <font> and a rich
// text run's <rPr> share them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/model/workbook_model.h"
#include "host/xlsx/colors.h"
#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {

struct FontProperties {
  std::string name;           // UTF-8
  double points = 11;
  std::uint8_t underline = 0;   // BIFF's codes: 1 single, 2 double, 0x21/0x22 accounting
  std::uint16_t escapement = 0;  // 1 superscript, 2 subscript
  bool bold = false;
  bool italic = false;
  ColorSpec color;
  bool operator==(const FontProperties& other) const;
};

// Takes one child element of <font> or <rPr> (sz, u, vertAlign, b, i, color, name, rFont).
void ReadFontProperty(const XmlElement& element, FontProperties& font);

// The model's font, its colour resolved through the palette and the theme.
model::Font ToModelFont(const FontProperties& font, const std::array<std::uint32_t, 64>& palette,
                        const ThemeColors& theme);

}  // namespace gridwright::host::xlsx
