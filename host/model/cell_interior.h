// A cell format's fill as one colour: the answer of `Interior` for a stored pattern.
#pragma once

#include <array>
#include <cstdint>

#include "host/model/workbook_model.h"
#include "host/worksheet.h"

namespace gridwright::host::model {

// The share of the cell (in 1/64) that pattern code 1-18 paints in its pattern colour; 0 for
// codes without a pattern.
int PatternForegroundShare(std::uint8_t pattern);

// The interior of a stored fill through `palette`: the pattern colour where the pattern covers
// half of the cell or more, the background colour otherwise.
CellInterior InteriorOfFill(const std::array<std::uint32_t, 64>& palette, const XfFill& fill);

// Resolves every cell format that stores a fill (pattern not 0); the others keep the interior
// a reader set directly.
void ResolveInteriors(Workbook& book);

}  // namespace gridwright::host::model
