// Text measurement with FreeType over the fonts fontconfig finds, behind the engine's
// TextMeasure. Faces, glyph advances and digit widths are cached, so measuring a cell text
// costs a hash lookup per character once its glyphs have been seen.
//
// One instance per thread: it owns its FreeType library and caches without locks.
#pragma once

#include <memory>
#include <string>

#include "engine/drawing_look.h"
#include "engine/text_measure.h"

namespace gridwright::fonts {

class FreeTypeTextMeasure final : public engine::TextMeasure {
 public:
  FreeTypeTextMeasure();
  ~FreeTypeTextMeasure() override;
  FreeTypeTextMeasure(const FreeTypeTextMeasure&) = delete;
  FreeTypeTextMeasure& operator=(const FreeTypeTextMeasure&) = delete;

  double AdvanceWidth(const engine::FontRequest& font, double points, std::u16string_view text) override;
  double AdvanceWidthUtf8(const engine::FontRequest& font, double points, std::string_view text) override;
  int MaxDigitWidth(const engine::FontRequest& font, double points) override;

  // The family of the font file that measures `font` ("IPAPGothic" for ＭＳ Ｐゴシック), for
  // messages and for tests that need to know which stand-in the system has.
  std::string MeasuringFamily(const engine::FontRequest& font);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The measure a run drawing `look` hands to the engine: FreeType's for the sheet look, none for
// the classic drawing (it never measures).
std::unique_ptr<engine::TextMeasure> MeasureForLook(engine::DrawingLook look);

}  // namespace gridwright::fonts
