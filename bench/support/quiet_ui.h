// A user interface that shows nothing, so that a benchmark measures the stages alone.
#pragma once

#include "engine/user_interface.h"

namespace gridwright::bench {

class QuietUi final : public engine::UserInterface {
 public:
  void ShowMessage(std::string_view, std::string_view, engine::MessageIcon) override {}
  void ShowProgress(int, std::string_view) override {}
  void ProcessPendingEvents() override {}
  void SetCountLabel(engine::CountLabel, std::string_view) override {}
  void SetWindowEnabled(bool) override {}
  void ChoicesChanged() override {}
  void EndApplication() override {}
};

}  // namespace gridwright::bench
