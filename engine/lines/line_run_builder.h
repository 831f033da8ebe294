// Joins neighbouring edges of one key into one line along a row or down a column.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/lines/edge_key.h"
#include "engine/lines/write_border_line.h"
#include "engine/run_context.h"

namespace gridwright::engine {

struct LinePoint {
  float x = 0;
  float y = 0;
};

class LineRunBuilder {
 public:
  // One visited edge: `before` and `after` are the keys of the edges that precede and follow it
  // on the line; `last` says that no edge follows in this row (column). The run opens at
  // `start` when the edge before has another key, and is written ending at `end` when the edge
  // after has another key or the edge is the last.
  void Visit(RunContext& run, const EdgeKey& own, const EdgeKey& before, const EdgeKey& after, bool last,
             LinePoint start, LinePoint end) {
    if (!own.drawn) return;
    if (runState_ == 0 && !(before == own)) {
      start_ = start;
      runState_ = 1;
      stretches_.clear();
    }
    // The stretches of one look: a new one where the look changes along the line.
    if (stretches_.empty() || !(stretches_.back().look == own.look)) {
      stretches_.push_back({own.look, end.x, end.y});
    } else {
      stretches_.back().x = end.x;
      stretches_.back().y = end.y;
    }
    if (runState_ == 1 && (!(after == own) || last)) {
      end_ = end;
      runState_ = 2;
    }
    if (runState_ == 2) {
      WriteBorderLine(run, own.layer, start_.x, start_.y, end_.x, end_.y, stretches_);
      runState_ = 0;
      stretches_.clear();
    }
  }

  int runState() const { return runState_; }

 private:
  int runState_ = 0;  // 0 idle, 1 open (start held), 2 complete (end held)
  LinePoint start_;
  LinePoint end_;
  std::vector<BorderStretch> stretches_;  // of the open line; its capacity is kept between lines
};

}  // namespace gridwright::engine
