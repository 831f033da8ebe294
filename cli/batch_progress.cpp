/*
 * Keeps one progress line and remembers its width in bytes, so that Clear can cover it with enough
 * spaces before the next drawing.
 */
#include "cli/batch_progress.h"

namespace gridwright::cli {

BatchProgress::BatchProgress(std::ostream& err, bool shown, std::size_t total)
    : err_(err), shown_(shown && total > 1), total_(total) {
  Draw();
}

void BatchProgress::Step() {
  ++ended_;
  Draw();
}

void BatchProgress::Clear() {
  if (drawnWidth_ == 0) return;
  err_ << '\r' << std::string(drawnWidth_, ' ') << '\r';
  err_.flush();
  drawnWidth_ = 0;
}

void BatchProgress::Draw() {
  // With a total of 3 the line shows 0/3, 1/3 and 2/3; the third Step draws nothing.
  if (!shown_ || ended_ >= total_) return;
  const std::string line = "gridwright: 変換 " + std::to_string(ended_) + "/" + std::to_string(total_);
  Clear();
  err_ << line;
  err_.flush();
  drawnWidth_ = line.size();  // bytes: at least the columns it takes
}

}  // namespace gridwright::cli
