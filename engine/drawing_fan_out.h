// One Drawing that forwards every command to the script and to further writers (DXF,
// pictures), in that order.
#pragma once

#include <memory>
#include <vector>

#include "engine/drawing.h"

namespace gridwright::engine {

class DrawingFanOut final : public Drawing {
 public:
  // Owns `first` (null: only the others are drawn); the others belong to the caller and must outlive the fan-out's use.
  DrawingFanOut(std::unique_ptr<Drawing> first, std::vector<Drawing*> others);

  void Begin(const DrawingPreamble& preamble) override;
  void SwitchLayer(std::string_view layer) override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Border(const BorderLine& line) override;
  bool WantsFills() const override;
  void Fill(const CellFill& fill) override;  // to the drawings that want fills
  void Text(const MultilineText& text) override;
  void Text(const SingleLineText& text) override;
  void End() override;

 private:
  template <typename Call>
  void ForEach(Call call);

  std::unique_ptr<Drawing> first_;
  std::vector<Drawing*> others_;
};

}  // namespace gridwright::engine
