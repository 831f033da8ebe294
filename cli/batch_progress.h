// The progress of a batch on a terminal: one line on standard error, redrawn as conversions
// end and taken away before anything else is printed, so that it never mixes with the
// summary lines and messages, however many conversions run side by side.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace gridwright::cli {

class BatchProgress {
 public:
  // `shown` false: nothing is ever drawn (not a terminal).
  BatchProgress(std::ostream& err, bool shown, std::size_t total);
  ~BatchProgress() { Clear(); }
  BatchProgress(const BatchProgress&) = delete;
  BatchProgress& operator=(const BatchProgress&) = delete;

  // One more conversion has ended and was reported.
  void Step();
  // Takes the line away (before other output).
  void Clear();

 private:
  void Draw();

  std::ostream& err_;
  bool shown_;
  std::size_t total_;
  std::size_t ended_ = 0;
  std::size_t drawnWidth_ = 0;  // 0: no line drawn
};

}  // namespace gridwright::cli
