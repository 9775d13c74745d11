#pragma once

#include "theme/color_scheme.h"

#include <QColor>
#include <QFont>

// A text style in logical pixels, as charts and the UI draw text.
struct TextStyle {
    QColor color;
    double size = 14; // font pixel size
    int weight = QFont::Normal;
    double height = 0;        // line height as a multiple of the size; 0 keeps the font's own
    double letterSpacing = 0; // in pixels

    TextStyle withColor(const QColor& c) const {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
    TextStyle withSize(double px) const {
        TextStyle s = *this;
        s.size = px;
        return s;
    }
    QFont font() const;
};

// The Material 3 type scale.
struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle labelLarge, labelMedium, labelSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
};

struct OutlinedFieldLook {
    QColor borderColor;
    double borderWidth = 1;
    double cornerRadius = 4;
    double labelGap = 4;
};

// What the placeholder renderer needs: the shimmer gradient and the colour of boxes.
struct SkeletonLook {
    QColor base;
    QColor highlight;
    QColor box;
    double textRadiusFactor = 0.2; // text bars round their corners by this share of the line height
    int periodMs = 2000;
};

struct Theme {
    bool dark = false;
    ColorScheme colorScheme;
    TextTheme textTheme;
    OutlinedFieldLook textField;
    QColor drawerScrim;
    QColor fabBackground; // invalid: the toolkit's own
    double searchElevation = 4;
    double searchBarInnerSpacing = 16;
    SkeletonLook skeleton;
};

// The common library's base themes, generated from the company's blue.
class Temas {
public:
    static constexpr QRgb seed = 0xFF016EAF;
    static const Theme& lightTheme();
    static const Theme& darkTheme();
};

// This program's themes: the seed itself as primary, quieter text in light mode.
class DashboardTemas {
public:
    static const Theme& temaClaro();
    static const Theme& temaEscuro();
    static const Theme& forDark(bool dark) { return dark ? temaEscuro() : temaClaro(); }
};
