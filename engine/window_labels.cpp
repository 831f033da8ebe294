/*
 * Stores a count or time text in the window record and then hands the same text to the user
 * interface, so that both show the same value; numbers are first turned into decimal text.
 */
#include "engine/window_labels.h"

#include <string>

namespace gridwright::engine {

void ShowCountLabel(RunContext& run, CountLabel label, std::string_view text) {
  WindowState& window = run.window;
  switch (label) {
    case CountLabel::Label5: window.Label5 = text; break;
    case CountLabel::Label8: window.Label8 = text; break;
    case CountLabel::Label6: window.Label6 = text; break;
    case CountLabel::Label7: window.Label7 = text; break;
    case CountLabel::Label32: window.Label32 = text; break;
  }
  run.ui.SetCountLabel(label, text);
}

void ShowCountLabel(RunContext& run, CountLabel label, std::int32_t number) {
  ShowCountLabel(run, label, std::to_string(number));
}

}  // namespace gridwright::engine
