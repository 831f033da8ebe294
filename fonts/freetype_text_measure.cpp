#include "fonts/freetype_text_measure.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "fonts/metric_compatible_fonts.h"
#include "platform/cp932.h"

namespace gridwright::fonts {
namespace {

// Japanese workbooks: an unknown family falls back to a Japanese font, not to a Latin one
// without kana and kanji (the family still decides when the system has it).
constexpr const char* kLanguage = "ja";

// FreeType's synthetic bold widens each glyph by 1/24 em (FT_GlyphSlot_Embolden).
constexpr double kEmboldenEm = 1.0 / 24.0;

// Without any usable font file: half an em for narrow characters, a whole em for the wide
// ones of East Asian scripts (the proportions of the Japanese fonts' own fixed widths).
double EstimatedAdvanceEm(char32_t code) {
  const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                    (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                    (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                    (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
  return wide ? 1.0 : 0.5;
}

// Control characters (line feeds, tabs) take no room on the line.
bool TakesNoRoom(char32_t code) { return code < 0x20 || code == 0x7F; }

// The next code point of UTF-16 text; a lone surrogate stands for itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(text[i++]) - 0xDC00);
  return unit;
}

struct Face {
  FT_Face face = nullptr;
  bool embolden = false;
  double unitsPerEm = 1000;
  std::string family;
  std::unordered_map<char32_t, double> advancesEm;  // < 0: the face has no glyph for it
  std::unordered_map<int, int> digitWidths;         // pixels per em -> widest digit in pixels

  // The character's advance in ems, or a negative value when the face lacks it.
  double AdvanceEm(char32_t code) {
    const auto found = advancesEm.find(code);
    if (found != advancesEm.end()) return found->second;
    double em = -1;
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    FT_Fixed units = 0;
    if (glyph != 0 && FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0)
      em = static_cast<double>(units) / unitsPerEm + (embolden ? kEmboldenEm : 0.0);
    advancesEm.emplace(code, em);
    return em;
  }
};

struct FcPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// fontconfig's best match for a pattern, after the configuration's substitutions.
PatternPtr BestMatch(FcPattern* pattern) {
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kLanguage));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(nullptr, pattern, &result));
}

}  // namespace

struct FreeTypeTextMeasure::Impl {
  FT_Library library = nullptr;
  bool fontconfigReady = false;
  std::map<std::string, std::unique_ptr<Face>> facesByFile;
  std::unordered_map<std::string, Face*> facesByRequest;
  std::unordered_map<char32_t, Face*> fallbackByCharacter;

  ~Impl() {
    for (auto& entry : facesByFile) FT_Done_Face(entry.second->face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The face of a matched pattern, opened once per file, index and synthetic emboldening.
  Face* Open(const FcPattern* matched) {
    if (matched == nullptr) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    FcChar8* family = nullptr;
    if (FcPatternGetString(matched, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(matched, FC_INDEX, 0, &index);
    FcPatternGetBool(matched, FC_EMBOLDEN, 0, &embolden);
    FcPatternGetString(matched, FC_FAMILY, 0, &family);
    std::string key = reinterpret_cast<const char*>(file);
    key += '#' + std::to_string(index) + (embolden ? "b" : "");
    auto found = facesByFile.find(key);
    if (found != facesByFile.end()) return found->second.get();
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face->face) != 0) return nullptr;
    face->embolden = embolden == FcTrue;
    face->unitsPerEm = face->face->units_per_EM > 0 ? face->face->units_per_EM : 1000;
    face->family = family != nullptr ? reinterpret_cast<const char*>(family) : "";
    return facesByFile.emplace(std::move(key), std::move(face)).first->second.get();
  }

  Face* Resolve(const engine::FontRequest& font) {
    std::string key(font.family);
    key += '\0';
    key += font.bold ? 'b' : '-';
    key += font.italic ? 'i' : '-';
    const auto found = facesByRequest.find(key);
    if (found != facesByRequest.end()) return found->second;
    Face* face = nullptr;
    if (fontconfigReady) {
      PatternPtr pattern(FcPatternCreate());
      const std::string family(MetricCompatibleFamily(font.family));
      if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      face = Open(BestMatch(pattern.get()).get());
    }
    facesByRequest.emplace(std::move(key), face);
    return face;
  }

  // A face that has the character, for one the requested font lacks.
  Face* FallbackFor(char32_t code) {
    const auto found = fallbackByCharacter.find(code);
    if (found != fallbackByCharacter.end()) return found->second;
    Face* face = nullptr;
    if (fontconfigReady) {
      PatternPtr pattern(FcPatternCreate());
      FcCharSet* characters = FcCharSetCreate();
      FcCharSetAddChar(characters, code);
      FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
      FcCharSetDestroy(characters);
      PatternPtr matched = BestMatch(pattern.get());
      FcCharSet* has = nullptr;
      if (matched && FcPatternGetCharSet(matched.get(), FC_CHARSET, 0, &has) == FcResultMatch &&
          FcCharSetHasChar(has, code))
        face = Open(matched.get());
    }
    fallbackByCharacter.emplace(code, face);
    return face;
  }

  double AdvanceEm(Face* face, char32_t code) {
    if (TakesNoRoom(code)) return 0;
    if (face != nullptr) {
      const double em = face->AdvanceEm(code);
      if (em >= 0) return em;
    }
    if (Face* fallback = FallbackFor(code)) {
      const double em = fallback->AdvanceEm(code);
      if (em >= 0) return em + (face != nullptr && face->embolden && !fallback->embolden ? kEmboldenEm : 0.0);
    }
    return EstimatedAdvanceEm(code);
  }
};

FreeTypeTextMeasure::FreeTypeTextMeasure() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType could not be initialised");
  impl_->fontconfigReady = FcInit() == FcTrue;
}

FreeTypeTextMeasure::~FreeTypeTextMeasure() = default;

double FreeTypeTextMeasure::AdvanceWidth(const engine::FontRequest& font, double points, std::u16string_view text) {
  Face* face = impl_->Resolve(font);
  double em = 0;
  for (std::size_t i = 0; i < text.size();) em += impl_->AdvanceEm(face, NextCodePoint(text, i));
  return em * points;
}

double FreeTypeTextMeasure::AdvanceWidthUtf8(const engine::FontRequest& font, double points, std::string_view text) {
  return AdvanceWidth(font, points, platform::ToUtf16(text));
}

int FreeTypeTextMeasure::MaxDigitWidth(const engine::FontRequest& font, double points) {
  // The screen font's size in whole pixels per em at 96 dpi, rounded as Windows rounds it.
  const int ppem = std::clamp(static_cast<int>(std::lround(points * 96.0 / 72.0)), 1, 4000);
  Face* face = impl_->Resolve(font);
  if (face == nullptr) return std::max(1, static_cast<int>(std::lround(ppem * 0.5)));
  const auto found = face->digitWidths.find(ppem);
  if (found != face->digitWidths.end()) return found->second;
  int widest = 0;
  if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(ppem)) == 0) {
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
      const FT_UInt glyph = FT_Get_Char_Index(face->face, digit);
      if (glyph == 0 || FT_Load_Glyph(face->face, glyph, FT_LOAD_DEFAULT) != 0) continue;
      FT_Pos advance = face->face->glyph->advance.x;  // 26.6 pixels, hinted
      if (face->embolden) advance += FT_MulFix(face->face->units_per_EM, face->face->size->metrics.y_scale) / 24;
      widest = std::max(widest, static_cast<int>((advance + 32) >> 6));
    }
  }
  if (widest == 0) widest = std::max(1, static_cast<int>(std::lround(ppem * 0.5)));
  face->digitWidths.emplace(ppem, widest);
  return widest;
}

std::string FreeTypeTextMeasure::MeasuringFamily(const engine::FontRequest& font) {
  Face* face = impl_->Resolve(font);
  return face != nullptr ? face->family : std::string();
}

std::unique_ptr<engine::TextMeasure> MeasureForLook(engine::DrawingLook look) {
  if (look != engine::DrawingLook::Sheet) return nullptr;
  return std::make_unique<FreeTypeTextMeasure>();
}

}  // namespace gridwright::fonts
