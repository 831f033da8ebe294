// The host's alignment, orientation and underline constants the text stage compares with.
#pragma once

#include <cstdint>

namespace gridwright::engine {

// Small positive and large negative values mix within one group, so test them for equality, not by
// range.
inline constexpr std::int32_t kAlignGeneral = 1;
inline constexpr std::int32_t kAlignLeft = -4131;
inline constexpr std::int32_t kAlignCenter = -4108;
inline constexpr std::int32_t kAlignRight = -4152;
inline constexpr std::int32_t kAlignFill = 5;
inline constexpr std::int32_t kAlignJustify = -4130;
inline constexpr std::int32_t kAlignCenterAcrossSelection = 7;
inline constexpr std::int32_t kAlignDistributed = -4117;

inline constexpr std::int32_t kAlignTop = -4160;
inline constexpr std::int32_t kAlignBottom = -4107;

inline constexpr std::int32_t kOrientationHorizontal = -4128;
inline constexpr std::int32_t kOrientationVertical = -4166;
inline constexpr std::int32_t kOrientationUpward = -4171;
inline constexpr std::int32_t kOrientationDownward = -4170;

// The formatting code treats a value other than these three as an ordinary underline of its own
// character. An accounting value on the first character underlines the whole text.
inline constexpr std::int32_t kUnderlineNone = -4142;
inline constexpr std::int32_t kUnderlineSingleAccounting = 4;
inline constexpr std::int32_t kUnderlineDoubleAccounting = 5;

}  // namespace gridwright::engine
