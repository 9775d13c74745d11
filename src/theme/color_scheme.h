#pragma once

#include <QColor>
#include <QRgb>

// A tone ramp of one hue and chroma: tone 0 is black, 100 white, 40 the colour a light theme
// fills its primary buttons with.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma)
        : mHue(hue)
        , mChroma(chroma) {}
    QRgb tone(double t) const;
    double hue() const { return mHue; }
    double chroma() const { return mChroma; }

private:
    double mHue;
    double mChroma;
};

// The Material 3 colour roles at standard contrast.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor background, onBackground;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceDim, surfaceBright, surfaceContainerLowest, surfaceContainerLow, surfaceContainer,
        surfaceContainerHigh, surfaceContainerHighest;
    QColor inverseSurface, onInverseSurface;
    QColor outline, outlineVariant, shadow, scrim, surfaceTint;

    // The tonal-spot scheme: the seed's hue with calm chroma for primary (36), secondary (16),
    // tertiary (hue + 60, 24) and the neutrals (6 and 8); errors from the fixed red hue 25.
    static ColorScheme tonalSpot(QRgb seed, bool dark);
};
