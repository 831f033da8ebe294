/*
 * Decodes single formatting records into model values by reading fields at fixed byte offsets and
 * picking bits out of packed words. The version, or the record number where it differs by version,
 * selects the layout. Differences between versions are evened out here, so that callers see one
 * form of font, cell format and number format. Nothing is kept between calls: only the palette
 * reader writes into the workbook, and the others return their result for the caller to store and
 * renumber.
 */
#include "host/biff/biff_formatting.h"

namespace gridwright::host::biff {
namespace {

// BIFF3-5 store one of four orientations; the model keeps BIFF8's rotation.
std::uint8_t RotationFromOrientation(unsigned orientation) {
  // BIFF8 counts upward turns as 0 to 90 and downward ones from 91 to 180, so a quarter turn down
  // is 180; 255 marks stacked letters. The mask keeps the index inside the table.
  constexpr std::uint8_t kRotation[4] = {0, 255, 90, 180};  // none, stacked, upwards, downwards
  return kRotation[orientation & 0x03];
}

// The fill word of BIFF3 and BIFF4: pattern, then 5-bit fore and back colours.
void ReadFill34(std::uint16_t fill, model::Xf& xf) {
  // For example, 0x4A01 gives pattern 1, fore colour 8 and back colour 9.
  xf.fill.pattern = fill & 0x3F;
  xf.fill.foreIndex = (fill >> 6) & 0x1F;
  xf.fill.backIndex = (fill >> 11) & 0x1F;
}

// The border word of BIFF3 and BIFF4: a 3-bit style and a 5-bit colour per edge.
void ReadBorders34(std::uint32_t borders, model::Xf& xf) {
  // Each edge has its own byte, from the lowest up: top, left, bottom, right. Only the style is
  // kept; the colour in bits 3-7 is dropped. 0x00010002 gives a top style of 2 and a bottom style
  // of 1.
  xf.top = borders & 0x07;
  xf.left = (borders >> 8) & 0x07;
  xf.bottom = (borders >> 16) & 0x07;
  xf.right = (borders >> 24) & 0x07;
}

}  // namespace

model::Font ReadFont(const Record& record, BiffVersion version, const CodePageText& codePage) {
  model::Font font;
  font.heightTwips = U16At(record, 0);
  const std::uint16_t options = U16At(record, 2);
  font.italic = (options & 0x02) != 0;
  font.bold = (options & 0x01) != 0;  // BIFF2-4; BIFF5 and 8 give the weight below
  // The record number is tested before the version, because this layout has a colour but no
  // weight, and its name starts at byte 6.
  if (record.type == rt::kFont3) {
    font.colorIndex = U16At(record, 4);
    font.underline = (options & 0x04) != 0 ? 1 : 0;
    ReadByteString(record, 6, 1, codePage, font.name);
  } else if (version == BiffVersion::Biff2) {
    font.underline = (options & 0x04) != 0 ? 1 : 0;  // its colour comes in the FONTCOLOR after it
    ReadByteString(record, 4, 1, codePage, font.name);
  } else {
    font.colorIndex = U16At(record, 4);
    // This replaces the value taken from the option bit above, so in these versions that bit has
    // no effect.
    font.bold = U16At(record, 6) >= 600;  // the weight: 400 normal, 700 bold
    font.escapement = U16At(record, 8);
    font.underline = U8At(record, 10);
    if (version == BiffVersion::Biff8)
      ReadShortenedString(record, 14, true, font.name);
    else
      ReadByteString(record, 14, 1, codePage, font.name);
  }
  return font;
}

model::Xf ReadXf(const Record& record, BiffVersion version) {
  model::Xf xf;
  switch (record.type) {
    case rt::kXf2:
      // The attribute bytes carry a font number of their own in two bits, so the record's full
      // font byte has to be stored after this call, or it would be overwritten.
      xf = XfFromBiff2Attributes(U8At(record, 2), U8At(record, 3));
      xf.fontBiff = U8At(record, 0);
      return xf;
    case rt::kXf3:
      xf.fontBiff = U8At(record, 0);
      xf.formatId = U8At(record, 1);
      xf.horizontal = U16At(record, 4) & 0x07;
      xf.wrap = (U16At(record, 4) & 0x08) != 0;
      ReadFill34(U16At(record, 6), xf);
      ReadBorders34(U32At(record, 8), xf);
      return xf;
    case rt::kXf4: {
      xf.fontBiff = U8At(record, 0);
      xf.formatId = U8At(record, 1);
      const std::uint8_t alignment = U8At(record, 4);
      xf.horizontal = alignment & 0x07;
      xf.wrap = (alignment & 0x08) != 0;
      xf.vertical = (alignment >> 4) & 0x03;
      xf.rotation = RotationFromOrientation(alignment >> 6);
      ReadFill34(U16At(record, 6), xf);
      ReadBorders34(U32At(record, 8), xf);
      return xf;
    }
    default: break;
  }
  // What remains is the XF record shared by BIFF5 and BIFF8. Both agree up to byte 6 and part ways
  // after it.
  xf.fontBiff = U16At(record, 0);
  xf.formatId = U16At(record, 2);
  const std::uint8_t alignment = U8At(record, 6);
  xf.horizontal = alignment & 0x07;
  xf.wrap = (alignment & 0x08) != 0;
  xf.vertical = (alignment >> 4) & 0x07;
  if (version != BiffVersion::Biff8) {  // BIFF5: three-bit styles spread over two words
    xf.rotation = RotationFromOrientation(U8At(record, 7));
    const std::uint32_t border1 = U32At(record, 8);
    const std::uint32_t border2 = U32At(record, 12);
    xf.fill.foreIndex = border1 & 0x7F;
    xf.fill.backIndex = (border1 >> 7) & 0x7F;
    // Bits 14 and 15 lie between the back colour and the pattern and are skipped.
    xf.fill.pattern = (border1 >> 16) & 0x3F;
    xf.bottom = (border1 >> 22) & 0x07;
    xf.top = border2 & 0x07;
    xf.left = (border2 >> 3) & 0x07;
    xf.right = (border2 >> 6) & 0x07;
    return xf;
  }
  // BIFF8 already stores the rotation in the model's form, so it needs no mapping.
  xf.rotation = U8At(record, 7);
  const std::uint8_t indentAndShrink = U8At(record, 8);
  xf.indent = indentAndShrink & 0x0F;
  xf.shrink = (indentAndShrink & 0x10) != 0;
  const std::uint32_t border1 = U32At(record, 10);
  const std::uint32_t border2 = U32At(record, 14);
  // Styles take four bits here, not three, and all four edges share the low 16 bits of one word.
  xf.left = border1 & 0x0F;
  xf.right = (border1 >> 4) & 0x0F;
  xf.top = (border1 >> 8) & 0x0F;
  xf.bottom = (border1 >> 12) & 0x0F;
  xf.diagonalDown = (border1 & 0x40000000u) != 0;
  xf.diagonalUp = (border1 & 0x80000000u) != 0;
  xf.diagonal = (border2 >> 21) & 0x0F;
  const std::uint16_t fillColours = U16At(record, 18);
  // The shift leaves just the top six bits, so no mask is needed.
  xf.fill.pattern = static_cast<std::uint8_t>(border2 >> 26);
  xf.fill.foreIndex = fillColours & 0x7F;
  xf.fill.backIndex = (fillColours >> 7) & 0x7F;
  return xf;
}

model::Xf XfFromBiff2Attributes(std::uint8_t formatAndFont, std::uint8_t alignmentAndBorders) {
  model::Xf xf;
  // For example, 0x41 gives number format 1 and font 1. An alignment byte of 0x22 gives horizontal
  // alignment 2 and a thin top border.
  xf.formatId = formatAndFont & 0x3F;
  xf.fontBiff = formatAndFont >> 6;
  xf.horizontal = alignmentAndBorders & 0x07;
  xf.left = (alignmentAndBorders & 0x08) != 0 ? 1 : 0;
  xf.right = (alignmentAndBorders & 0x10) != 0 ? 1 : 0;
  xf.top = (alignmentAndBorders & 0x20) != 0 ? 1 : 0;
  xf.bottom = (alignmentAndBorders & 0x40) != 0 ? 1 : 0;
  // A shaded cell of Excel 2.x: a fine black-on-white dot pattern.
  if ((alignmentAndBorders & 0x80) != 0) xf.fill = {17, 8, 9};
  return xf;
}

std::pair<std::uint16_t, std::u16string> ReadFormat(const Record& record, BiffVersion version,
                                                    const CodePageText& codePage, std::uint16_t ordinal) {
  std::u16string format;
  if (version == BiffVersion::Biff8) {
    ReadShortenedString(record, 2, false, format);
    return {U16At(record, 0), std::move(format)};
  }
  if (version == BiffVersion::Biff5) {
    ReadByteString(record, 2, 1, codePage, format);
    return {U16At(record, 0), std::move(format)};
  }
  // BIFF4's FORMAT (0x041E) has two unused bytes before its string; BIFF2's and BIFF3's none.
  ReadByteString(record, record.type == rt::kFormat ? 2 : 0, 1, codePage, format);
  // The caller's count serves as the number, so the caller must advance it once for each record.
  return {ordinal, std::move(format)};
}

void ReadPalette(const Record& record, model::Workbook& book) {
  const std::uint16_t count = U16At(record, 0);
  // A stated count above 56 is cut off, so the last entry written is 8 + 55 = 63. Entries past the
  // stated count keep their present colours.
  for (std::uint16_t i = 0; i < count && i < 56; ++i) {
    // Each colour takes four bytes, of which the fourth is not read. Red comes first and ends up
    // highest: 12 34 56 in hex becomes 0x123456.
    const std::size_t at = 2 + 4 * static_cast<std::size_t>(i);
    const std::uint32_t rgb = (static_cast<std::uint32_t>(U8At(record, at)) << 16) |
                              (static_cast<std::uint32_t>(U8At(record, at + 1)) << 8) | U8At(record, at + 2);
    book.palette[8 + i] = rgb;
  }
}

}  // namespace gridwright::host::biff
