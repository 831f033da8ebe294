/*
 * Reads the style sheet into the workbook's fonts, number formats, palette and cell formats.
 * Parsing only collects fonts, fills, borders and formats into lists whose positions are the ids
 * that cell formats use; number formats and palette entries go straight into the book. Finish then
 * resolves colours, checks the ids and writes the final formats, so it must run once, after the
 * whole part is parsed. Without a style sheet, the same Finish on empty lists supplies one default
 * font and format.
 */
#include "host/xlsx/styles_part.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/model/cell_interior.h"
#include "host/model/palette.h"
#include "host/xlsx/font_properties.h"
#include "host/xlsx/package_text.h"
#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {
namespace {

// The first number of a file's own number formats: below it, the built-in formats.
constexpr std::uint32_t kFirstCustomFormat = 164;

// A style's position in the table is its code, so the order must not change: "thin" is 1,
// "slantDashDot" 13. An unknown style counts as no border.
std::uint8_t BorderCode(std::string_view style) {
  static constexpr std::string_view kStyles[] = {"none",         "thin",          "medium",       "dashed",
                                                 "dotted",       "thick",         "double",       "hair",
                                                 "mediumDashed", "dashDot",       "mediumDashDot", "dashDotDot",
                                                 "mediumDashDotDot", "slantDashDot"};
  for (std::uint8_t i = 0; i < std::size(kStyles); ++i)
    if (style == kStyles[i]) return i;
  return 0;
}

// The position is the code here too; an unknown name falls back to 0, general.
std::uint8_t HorizontalCode(std::string_view name) {
  static constexpr std::string_view kNames[] = {"general", "left",    "center",           "right",
                                                "fill",    "justify", "centerContinuous", "distributed"};
  for (std::uint8_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return i;
  return 0;
}

// The fallback is 2, bottom, which is also the default when the attribute is absent, and not the
// table's first entry.
std::uint8_t VerticalCode(std::string_view name) {
  static constexpr std::string_view kNames[] = {"top", "center", "bottom", "justify", "distributed"};
  for (std::uint8_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return i;
  return 2;
}

bool IsTrue(std::string_view value) { return value == "1" || value == "true"; }

// A non-negative index attribute; -1 when it is absent, -2 when it is not a number.
long Index(const XmlElement& e, std::string_view name) {
  if (!e.Has(name)) return -1;
  const std::string value = e.Attribute(name);
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, while "12a", "-3" and an empty value give -2.
  // A number too large for a long comes back as the largest long, so range checks still catch it.
  if (value.empty() || *end != '\0' || number < 0) return -2;
  return number;
}

struct Border {
  std::uint8_t left = 0, right = 0, top = 0, bottom = 0, diagonal = 0;
  bool diagonalUp = false, diagonalDown = false;
};

// A fill as the style sheet states it: the pattern as BIFF's code (0 none, 1 solid, 2-18 the
// patterns) and its two colours.
struct Fill {
  std::uint8_t pattern = 0;
  ColorSpec foreground, background;
};

// The table follows the order of the BIFF codes, so "solid" must stay at 1 and "gray0625" at 18.
// An unknown pattern counts as no fill.
std::uint8_t PatternCode(std::string_view type) {
  static constexpr std::string_view kTypes[] = {
      "none",        "solid",          "mediumGray",    "darkGray",     "lightGray",
      "darkHorizontal", "darkVertical", "darkDown",     "darkUp",       "darkGrid",
      "darkTrellis", "lightHorizontal", "lightVertical", "lightDown",    "lightUp",
      "lightGrid",   "lightTrellis",   "gray125",       "gray0625"};
  for (std::uint8_t i = 0; i < std::size(kTypes); ++i)
    if (type == kTypes[i]) return i;
  return 0;
}

// A fill colour as the host's colour number; the automatic colours are the system's window
// text (black, the pattern's) and window background (white).
std::int32_t FillColorNumber(const ColorSpec& color, bool foreground, const std::array<std::uint32_t, 64>& palette,
                             const ThemeColors& theme) {
  if (const auto rgb = ResolveColor(color, palette, theme)) return RgbColorNumber(*rgb);
  if (color.kind == ColorSpec::Kind::Indexed) {
    // Reached when the index did not resolve to a colour: 65 is the window background, indexes
    // below 64 come from the palette, and the rest, 64 included, give 0.
    if (color.value == 65) return RgbColorNumber(0xFFFFFF);
    return color.value < palette.size() ? RgbColorNumber(palette[color.value]) : 0;
  }
  return foreground ? 0 : RgbColorNumber(0xFFFFFF);
}

// A cell format as parsed: its ids stay long so that -1 can mark an absent one, and xf holds just
// the alignment until Finish fills in the rest.
struct XfRecord {
  long font = 0, border = 0, format = 0, fill = 0;
  model::Xf xf;
};

class StylesHandler final : public XmlHandler {
 public:
  StylesHandler(std::string_view part, model::Workbook& book) : part_(part), book_(book) {}

  void Start(const XmlElement& e) override {
    if (e.ns() != Ns::Main) return;
    const std::string_view local = e.local();
    // The sections of the style sheet are its children: the fonts and borders inside dxfs or
    // cellStyleXfs are not the cell formats' ones.
    if (depth_ == 1) section_ = std::string(local);
    // Counts main-namespace elements only, as End does; both must skip the same ones or the
    // sections would be lost.
    ++depth_;
    if (section_ == "numFmts" && local == "numFmt") {
      const long id = Index(e, "numFmtId");
      // Absent and malformed ids are negative and fail this test as well, so such a format is
      // skipped without an error. Id 164 is kept, id 14 is not.
      if (id >= static_cast<long>(kFirstCustomFormat) && id <= 0xFFFF)
        book_.formatRecords.emplace_back(static_cast<std::uint16_t>(id), PackageText(e.Attribute("formatCode")));
    } else if (section_ == "fonts") {
      if (local == "font") {
        // An empty font element still takes a place, because fontId counts elements.
        fonts_.emplace_back();
        inFont_ = true;
      } else if (inFont_) {
        ReadFontProperty(e, fonts_.back());
      }
    } else if (section_ == "fills") {
      if (local == "fill") {
        fills_.emplace_back();
      } else if (!fills_.empty()) {
        Fill& fill = fills_.back();
        // A patternFill without a type becomes "none", so its colours are stored but Finish leaves
        // the cell without an interior.
        if (local == "patternFill") fill.pattern = PatternCode(e.Attribute("patternType", "none"));
        else if (local == "fgColor") fill.foreground = ReadColor(e);
        else if (local == "bgColor") fill.background = ReadColor(e);
        else if (local == "gradientFill") fill.pattern = 1;  // a gradient shows as its first colour
        else if (local == "color" && fill.pattern == 1 && fill.foreground.kind == ColorSpec::Kind::None)
          fill.foreground = ReadColor(e);
      }
    } else if (section_ == "borders") {
      if (local == "border") {
        borders_.emplace_back();
        // The diagonal's directions are attributes of the border element itself, while its line
        // style comes from the diagonal child below.
        borders_.back().diagonalUp = IsTrue(e.Attribute("diagonalUp"));
        borders_.back().diagonalDown = IsTrue(e.Attribute("diagonalDown"));
      } else if (!borders_.empty()) {
        Border& b = borders_.back();
        // Computed for each child, but used only for the sides named below; a colour nested in a
        // side changes nothing.
        const std::uint8_t code = BorderCode(e.Attribute("style", "none"));
        if (local == "left" || local == "start") b.left = code;
        else if (local == "right" || local == "end") b.right = code;
        else if (local == "top") b.top = code;
        else if (local == "bottom") b.bottom = code;
        else if (local == "diagonal") b.diagonal = code;
      }
    } else if (section_ == "cellXfs") {
      if (local == "xf") {
        XfRecord record;
        record.font = Index(e, "fontId");
        record.border = Index(e, "borderId");
        record.format = Index(e, "numFmtId");
        record.fill = Index(e, "fillId");
        const std::size_t number = xfs_.size();
        // Only malformed ids are refused here. Whether an id exists is checked in Finish, once all
        // the lists are complete.
        if (record.font == -2 || record.border == -2 || record.format == -2 || record.fill == -2)
          FailPart(part_, "has a cell format (" + std::to_string(number) + ") with an index that is not a number");
        xfs_.push_back(record);
      } else if (local == "alignment" && !xfs_.empty()) {
        // The format was stored when its xf element opened, so the last record is the one this
        // alignment belongs to.
        model::Xf& xf = xfs_.back().xf;
        xf.horizontal = HorizontalCode(e.Attribute("horizontal", "general"));
        xf.vertical = VerticalCode(e.Attribute("vertical", "bottom"));
        const long rotation = Index(e, "textRotation");
        // Keeps 0 to 180 and 255; an absent, malformed or other value, such as 200, becomes 0.
        xf.rotation = static_cast<std::uint8_t>(rotation >= 0 && (rotation <= 180 || rotation == 255) ? rotation : 0);
        xf.wrap = IsTrue(e.Attribute("wrapText"));
        xf.shrink = IsTrue(e.Attribute("shrinkToFit"));
        const long indent = Index(e, "indent");
        // An absent or malformed indent is negative and is clamped to 0, so it needs no test of
        // its own.
        xf.indent = static_cast<std::uint8_t>(std::clamp(indent, 0L, 250L));  // Excel allows 250 levels
      }
    } else if (section_ == "colors" && local == "rgbColor") {
      // <indexedColors> replaces the palette from index 0 on.
      if (paletteNext_ < book_.palette.size()) {
        const ColorSpec color = ReadColor(e);
        // Entries past the palette's end are ignored, and a shorter list leaves the remaining
        // colours as they were.
        book_.palette[paletteNext_++] = color.value;
      }
    }
  }

  void End(std::string_view local, Ns ns) override {
    if (ns != Ns::Main) return;
    --depth_;
    if (local == "font") inFont_ = false;
    // Back at the level of the sections: clearing the name keeps the elements that follow from
    // being read as part of the one just closed.
    if (depth_ == 1) section_.clear();
  }

  // Colours wait until here because the style sheet lists its own palette after the fonts and
  // fills that refer to it by index.
  void Finish(const ThemeColors& theme) {
    // Fonts are appended, so fontId matches the position in the book only if the book had no fonts
    // before.
    for (const FontProperties& font : fonts_) book_.fonts.push_back(ToModelFont(font, book_.palette, theme));
    if (book_.fonts.empty()) DefaultFont();
    for (std::size_t i = 0; i < xfs_.size(); ++i) {
      XfRecord& record = xfs_[i];
      const auto complain = [&](const char* what, long index, std::size_t count) {
        FailPart(part_, "has a cell format (" + std::to_string(i) + ") naming " + what + " " + std::to_string(index) +
                            " of " + std::to_string(count));
      };
      // An absent id, -1, passes and becomes font 0 below, which exists because a default font was
      // added if there was none.
      if (record.font >= static_cast<long>(book_.fonts.size())) complain("font", record.font, book_.fonts.size());
      // The minimum of 1 lets id 0 pass when the sheet has no borders at all; with three borders,
      // id 3 fails. Fills are treated alike.
      if (record.border >= static_cast<long>(std::max<std::size_t>(borders_.size(), 1)))
        complain("border", record.border, borders_.size());
      if (record.fill >= static_cast<long>(std::max<std::size_t>(fills_.size(), 1)))
        complain("fill", record.fill, fills_.size());
      model::Xf& xf = record.xf;
      if (record.fill >= 0 && static_cast<std::size_t>(record.fill) < fills_.size()) {
        const Fill& fill = fills_[static_cast<std::size_t>(record.fill)];
        if (fill.pattern != 0) {
          // The cell gets a single colour, so a pattern shows as the one that covers more: a share
          // of 32 out of 64 picks the foreground, 31 the background.
          const bool foreground = model::PatternForegroundShare(fill.pattern) * 2 >= 64;
          xf.interior = {true, FillColorNumber(foreground ? fill.foreground : fill.background, foreground, book_.palette, theme)};
        }
      }
      xf.fontBiff = static_cast<std::uint16_t>(std::max(record.font, 0L));
      // Format numbers are clamped, not checked against the records read: an absent one becomes 0,
      // and one above 65,535 becomes 65,535.
      xf.formatId = static_cast<std::uint16_t>(std::clamp(record.format, 0L, 0xFFFFL));
      if (record.border >= 0 && static_cast<std::size_t>(record.border) < borders_.size()) {
        const Border& b = borders_[static_cast<std::size_t>(record.border)];
        xf.left = b.left;
        xf.right = b.right;
        xf.top = b.top;
        xf.bottom = b.bottom;
        xf.diagonal = b.diagonal;
        xf.diagonalUp = b.diagonalUp;
        xf.diagonalDown = b.diagonalDown;
      }
      book_.xfs.push_back(xf);
    }
    // The package reader sets the default format to 0, so at least one format has to exist.
    if (book_.xfs.empty()) book_.xfs.push_back(model::Xf{});
  }

  void DefaultFont() {
    FontProperties calibri;
    calibri.name = "Calibri";
    book_.fonts.push_back(ToModelFont(calibri, book_.palette, DefaultThemeColors()));
  }

 private:
  // A view of the caller's part name, used in error messages; the name must outlive the handler.
  std::string_view part_;
  model::Workbook& book_;
  std::string section_;
  int depth_ = 0;
  bool inFont_ = false;
  std::vector<FontProperties> fonts_;
  std::vector<Border> borders_;
  std::vector<Fill> fills_;
  std::vector<XfRecord> xfs_;
  std::size_t paletteNext_ = 0;
};

}  // namespace

// The handler lives only for this call, and nothing but number formats and palette entries reaches
// the book before Finish.
void ReadStyles(const Package& package, std::string_view partName, const ThemeColors& theme, model::Workbook& book) {
  StylesHandler handler(partName, book);
  ParseXmlPart(package, partName, handler);
  handler.Finish(theme);
}

// With nothing parsed, Finish has no format to refuse, so the empty part name never appears in a
// message.
void DefaultStyles(model::Workbook& book) {
  StylesHandler handler("", book);
  handler.Finish(DefaultThemeColors());
}

}  // namespace gridwright::host::xlsx
