// A UserInterface for tests that records what the engine shows. Repeated identical progress
// shows are kept as one entry with a count, so a run's progress can be compared as a whole.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/user_interface.h"

namespace gridwright::testing_support {

class RecordingUi : public engine::UserInterface {
 public:
  struct Message {
    std::string text;
    std::string title;
    engine::MessageIcon icon;
  };
  struct Progress {
    int barValue;
    std::string label;
    std::size_t count;  // consecutive identical shows
    bool operator==(const Progress&) const = default;
  };

  void ShowMessage(std::string_view text, std::string_view title, engine::MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(title), icon});
    events.push_back("message");
  }
  void ShowProgress(int barValue, std::string_view labelText) override {
    if (!progress.empty() && progress.back().barValue == barValue && progress.back().label == labelText) {
      ++progress.back().count;
      return;
    }
    progress.push_back({barValue, std::string(labelText), 1});
  }
  void ProcessPendingEvents() override { ++pendingEventCalls; }
  void SetCountLabel(engine::CountLabel label, std::string_view text) override { countLabels[label] = std::string(text); }
  void SetWindowEnabled(bool enabled) override { events.push_back(enabled ? "enabled" : "disabled"); }
  void ChoicesChanged() override { events.push_back("choices changed"); }
  void EndApplication() override {
    applicationEnded = true;
    events.push_back("end application");
  }

  // The distinct bar values in the order shown, repeats dropped.
  std::vector<int> BarValues() const {
    std::vector<int> values;
    for (const Progress& p : progress)
      if (values.empty() || values.back() != p.barValue) values.push_back(p.barValue);
    return values;
  }

  std::vector<Message> messages;
  std::vector<Progress> progress;
  std::size_t pendingEventCalls = 0;
  std::map<engine::CountLabel, std::string> countLabels;
  std::vector<std::string> events;  // messages, window enabling, choices changed, end, in order
  bool applicationEnded = false;
};

}  // namespace gridwright::testing_support
