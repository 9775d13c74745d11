#pragma once

#include <QRgb>
#include <array>

namespace charts {

// The fixed colours of the charts: slices by position, the series, and the text on dark boxes.
namespace palette {
inline constexpr std::array<QRgb, 8> chart{0xFF55D8FE, 0xFFFF7373, 0xFF8D98FF, 0xFFFFDA83,
                                           0xFF87FF87, 0xFFFFA673, 0xFFFF8BFF, 0xFFBD75FF};
inline constexpr std::array<QRgb, 6> placeholder{0xFF8D98FF, 0xFF55D8FE, 0xFFFFA673,
                                                 0xFFFFDA83, 0xFF8D98FF, 0xFFFFFF7D};
inline constexpr QRgb sales = 0xFF06283D; // also the dark tooltip box and the spot outlines
inline constexpr QRgb cost = 0xFF47B5FF;  // also the lines of the month charts
inline constexpr QRgb profit = 0xFF016EAF;
inline constexpr QRgb lossText = 0xFFE57373; // red 300
inline constexpr QRgb white = 0xFFFFFFFF;
} // namespace palette

} // namespace charts
