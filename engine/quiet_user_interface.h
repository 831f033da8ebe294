// A user interface that shows nothing: benchmarks measure the stages alone with it, and the
// conversion fuzzer runs them without a window or a terminal.
#pragma once

#include "engine/user_interface.h"

namespace gridwright::engine {

class QuietUi final : public UserInterface {
 public:
  void ShowMessage(std::string_view, std::string_view, MessageIcon) override {}
  void ShowProgress(int, std::string_view) override {}
  void ProcessPendingEvents() override {}
  void SetCountLabel(CountLabel, std::string_view) override {}
  void SetWindowEnabled(bool) override {}
  void ChoicesChanged() override {}
  void EndApplication() override {}
};

}  // namespace gridwright::engine
