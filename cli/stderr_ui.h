// The user interface of the command line: messages on standard error, and the run's progress
// as one updating line there when standard error is a terminal.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "engine/user_interface.h"

namespace gridwright::cli {

class StderrUi final : public engine::UserInterface {
 public:
  // `showProgress`: draw the progress line (the default asks whether stderr is a terminal).
  explicit StderrUi(std::ostream& err);
  StderrUi(std::ostream& err, bool showProgress);
  ~StderrUi() override;

  void ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon icon) override;
  void ShowProgress(int barValue, std::string_view labelText) override;
  void ProcessPendingEvents() override {}
  void SetCountLabel(engine::CountLabel label, std::string_view text) override;
  void SetWindowEnabled(bool) override {}
  void ChoicesChanged() override {}
  void EndApplication() override { applicationEnded_ = true; }

  // Ends the progress line, if one is drawn, so that what follows starts on a line of its own.
  void FinishProgressLine();

  // What the run wrote into the window's count and time labels ("" when not written).
  std::string LabelText(engine::CountLabel label) const;
  bool applicationEnded() const { return applicationEnded_; }

 private:
  std::ostream& err_;
  bool showProgress_;
  bool lineOpen_ = false;
  int shownValue_ = -1;
  std::map<engine::CountLabel, std::string> labels_;
  bool applicationEnded_ = false;
};

}  // namespace gridwright::cli
