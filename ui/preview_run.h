// The drawing of the chosen sheet for the preview: a conversion run of copies of the window's
// choices and fine adjustments into a recording picture writer. It writes no file the user sees,
// starts no AutoCAD and changes none of the window's values; an error value in a cell is shown
// with its message but does not end the program.
#pragma once

#include <optional>
#include <string>

#include "engine/user_interface.h"
#include "engine/window_state.h"
#include "export/picture/recorded_drawing.h"
#include "settings/fine_adjustments.h"

namespace gridwright::ui {

struct PreviewResult {
  std::optional<picture::RecordedDrawing> drawing;  // none when the run did not complete
  std::string failure;                              // a message the caller shows; empty when none
};

// `windowUi` receives the run's messages, progress and the disabling of the window.
PreviewResult RecordPreview(const engine::WindowState& window, const settings::FineAdjustments& fine,
                            engine::UserInterface& windowUi);

}  // namespace gridwright::ui
