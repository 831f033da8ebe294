/*
 * Runs a conversion whose result is a recorded drawing in memory. RecordPreview copies the
 * window's choices and adjustments, gives the run a PreviewUi that passes on part of its calls,
 * and adds a recorder to the run's drawings. The outcome of the run then decides which part of
 * PreviewResult is filled.
 */
#include "ui/preview_run.h"

#include <exception>

#include "fonts/freetype_text_measure.h"
#include "engine/conversion_run.h"
#include "engine/run_context.h"
#include "export/picture/picture_drawing.h"

namespace gridwright::ui {
namespace {

// Forwards what the user should see of the run; the counts, the defaults it fills in and the
// end of the program stay with the preview's own copies.
class PreviewUi final : public engine::UserInterface {
 public:
  explicit PreviewUi(engine::UserInterface& window) : window_(window) {}
  void ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon icon) override {
    window_.ShowMessage(text, title, icon);
  }
  void ShowProgress(int barValue, std::string_view labelText) override { window_.ShowProgress(barValue, labelText); }
  void ProcessPendingEvents() override { window_.ProcessPendingEvents(); }
  void SetCountLabel(engine::CountLabel, std::string_view) override {}
  void SetWindowEnabled(bool enabled) override { window_.SetWindowEnabled(enabled); }
  void ChoicesChanged() override {}
  void EndApplication() override {}

 private:
  engine::UserInterface& window_;
};

}  // namespace

// A completed run gives the drawing, a failed one the message, and any other outcome leaves both
// empty.
PreviewResult RecordPreview(const engine::WindowState& window, const settings::FineAdjustments& fine,
                            engine::UserInterface& windowUi) {
  engine::WindowState choices = window;
  settings::FineAdjustments adjustments = fine;
  PreviewUi ui(windowUi);
  engine::RunContext run(choices, adjustments, ui);
  run.writeScript = false;
  run.launchAutocad = false;
  const std::unique_ptr<engine::TextMeasure> measure = fonts::MeasureForLook(choices.look);
  // The run receives a bare pointer; `measure` keeps the ownership and has to live until
  // RunConversion returns, as does `recorder` below.
  run.textMeasure = measure.get();
  // The options are left at their defaults, with no PNG or SVG path set, so the drawing is just
  // recorded.
  picture::PictureDrawing recorder(picture::PictureOptions{});
  run.extraDrawings.push_back(&recorder);
  engine::RunResult result;
  try {
    result = engine::RunConversion(run);
  } catch (const std::exception& error) {
    // An exception is turned into a failed outcome, so the caller gets its text in the same way as
    // a failure reported by the run.
    result.outcome = engine::RunOutcome::Failed;
    result.message = error.what();
  }
  if (result.outcome == engine::RunOutcome::Completed) return {recorder.recorded(), {}};
  if (result.outcome == engine::RunOutcome::Failed) return {std::nullopt, result.message};
  return {};  // the run showed its own message
}

}  // namespace gridwright::ui
