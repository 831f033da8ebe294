// The key by which the line stages compare neighbouring edges: two edges join into one line
// exactly when their keys are equal.
//
// "No line here" is a state of its own rather than a reserved layer name, so that a line layer
// the user happens to call "NONE" is drawn like any other.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/drawing.h"
#include "engine/lines/border_edge.h"
#include "engine/run_context.h"

namespace gridwright::engine {

struct EdgeKey {
  bool drawn = false;      // false: no border, or the edge is not drawn from this cell
  std::string_view layer;  // when drawn: the layer; empty for a style without a layer of its own
  BorderLook look;         // when drawn: how the sheet shows the edge (not part of the key)

  static EdgeKey None() { return {}; }
  static EdgeKey OnLayer(std::string_view layer, BorderLook look) { return {true, layer, look}; }

  // Layer names compare exactly, case included. The look does not count: edges of several
  // looks on one layer make one line, whose stretches keep their looks.
  friend bool operator==(const EdgeKey& a, const EdgeKey& b) {
    return a.drawn == b.drawn && (!a.drawn || SameLayerName(a.layer, b.layer));
  }

  // The layers are views into the drawing settings, so equal names mostly share their text.
  static bool SameLayerName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
  }
};

// The key of a border `edge` of cell (row, column) as the cell itself reports it: none when its
// LineStyle is xlLineStyleNone, else its layer.
EdgeKey BorderEdgeKey(const RunContext& run, std::int32_t row, std::int32_t column, BorderEdge edge);

// The same when the LineStyle has already been read (and is not xlLineStyleNone).
EdgeKey BorderEdgeKeyOfStyle(const RunContext& run, std::int32_t row, std::int32_t column, BorderEdge edge,
                             std::int32_t lineStyle);

}  // namespace gridwright::engine
