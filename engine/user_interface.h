// What the conversion engine asks of the user interface. The Qt main window implements it,
// the command-line program implements it on standard error, tests implement it by recording.
#pragma once

#include <string_view>

namespace gridwright::engine {

enum class MessageIcon { None, Exclamation, Information, Critical };

// The main window's count and time labels the run writes.
enum class CountLabel {
  Label5,   // last row of the value extent
  Label8,   // last column of the value extent
  Label6,   // last row of the drawing extent
  Label7,   // last column of the drawing extent
  Label32,  // elapsed time of the last completed run
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A message box with the OK button. Texts are UTF-8; a "\r" or "\r\n" in the text breaks the line.
  virtual void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) = 0;
  // ProgressBar1 := barValue, Label100 := labelText. Called after every loop step, often with an
  // unchanged value: implementations must make a repeated value cheap.
  virtual void ShowProgress(int barValue, std::string_view labelText) = 0;
  // Let the window process its pending events (keeps it painted; may be rate-limited).
  virtual void ProcessPendingEvents() = 0;
  virtual void SetCountLabel(CountLabel label, std::string_view text) = 0;
  // Form1.Enabled
  virtual void SetWindowEnabled(bool enabled) = 0;
  // The run replaced an empty layer or style box by its default; the window shows the new texts.
  virtual void ChoicesChanged() = 0;
  // The application ends at once (an error value in a cell). The engine then unwinds the run
  // without writing anything further.
  virtual void EndApplication() = 0;
};

}  // namespace gridwright::engine
