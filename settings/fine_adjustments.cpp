/*
 * Resets by assigning a default-constructed value, so the member initialisers supply the defaults.
 */
#include "settings/fine_adjustments.h"

namespace gridwright::settings {

void ResetFineAdjustments(FineAdjustments& adjustments) { adjustments = FineAdjustments{}; }

}  // namespace gridwright::settings
