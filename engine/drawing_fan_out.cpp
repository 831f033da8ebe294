/*
 * Repeats each drawing command to several outputs so the stages can work with a single Drawing.
 * Commands pass straight through in the order they arrive, except that fills go only to the
 * drawings that want them, and End holds back failures until each output has had its turn.
 */
#include "engine/drawing_fan_out.h"

#include <exception>
#include <utility>

namespace gridwright::engine {

DrawingFanOut::DrawingFanOut(std::unique_ptr<Drawing> first, std::vector<Drawing*> others)
    : first_(std::move(first)), others_(std::move(others)) {}

// An exception from `call` leaves the loop, so the drawings after it miss that command; End
// catches inside its own call for this reason.
template <typename Call>
void DrawingFanOut::ForEach(Call call) {
  if (first_) call(*first_);
  for (Drawing* other : others_) call(*other);
}

void DrawingFanOut::Begin(const DrawingPreamble& preamble) {
  ForEach([&](Drawing& d) { d.Begin(preamble); });
}
void DrawingFanOut::SwitchLayer(std::string_view layer) {
  ForEach([&](Drawing& d) { d.SwitchLayer(layer); });
}
void DrawingFanOut::Line(float x1, float y1, float x2, float y2) {
  ForEach([&](Drawing& d) { d.Line(x1, y1, x2, y2); });
}
void DrawingFanOut::Border(const BorderLine& line) {
  ForEach([&](Drawing& d) { d.Border(line); });
}
// One interested drawing is enough to make the fill stage run, which is why Fill has to ask each
// drawing again.
bool DrawingFanOut::WantsFills() const {
  bool wanted = first_ && first_->WantsFills();
  for (const Drawing* other : others_) wanted = wanted || other->WantsFills();
  return wanted;
}
void DrawingFanOut::Fill(const CellFill& fill) {
  ForEach([&](Drawing& d) {
    if (d.WantsFills()) d.Fill(fill);
  });
}
void DrawingFanOut::Text(const MultilineText& text) {
  ForEach([&](Drawing& d) { d.Text(text); });
}
void DrawingFanOut::Text(const SingleLineText& text) {
  ForEach([&](Drawing& d) { d.Text(text); });
}

// Every output is finished even when an earlier one fails; the first failure is reported.
void DrawingFanOut::End() {
  std::exception_ptr failure;
  ForEach([&](Drawing& d) {
    try {
      d.End();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace gridwright::engine
