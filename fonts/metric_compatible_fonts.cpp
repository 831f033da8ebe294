#include "fonts/metric_compatible_fonts.h"

#include <array>

namespace gridwright::fonts {
namespace {

struct StandIn {
  std::string_view family;
  std::string_view replacement;
};

// IPA fonts were made to the advance widths of the MS fonts (full-width 1 em, half-width
// 1/2 em, the P families proportional like the P originals).
constexpr std::array<StandIn, 8> kStandIns{{
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS PMincho", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"MS Mincho", "IPAMincho"},
}};

}  // namespace

std::string_view MetricCompatibleFamily(std::string_view family) {
  for (const StandIn& entry : kStandIns)
    if (entry.family == family) return entry.replacement;
  return family;
}

}  // namespace gridwright::fonts
