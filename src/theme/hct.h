#pragma once

#include <QRgb>

// The HCT colour space of Material 3: hue and chroma from CAM16 under the standard viewing
// conditions, tone from CIE L*. A colour asked for with a chroma that sRGB cannot hold comes back
// with the same hue and tone and as much chroma as sRGB allows.
namespace hct {

struct Hct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;
};

Hct fromArgb(QRgb argb);
QRgb toArgb(double hue, double chroma, double tone);

double lstarFromArgb(QRgb argb);
double yFromLstar(double lstar);

} // namespace hct
