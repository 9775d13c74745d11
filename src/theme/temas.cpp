#include "theme/temas.h"

QFont TextStyle::font() const {
    QFont f;
    f.setPixelSize(std::max(1, qRound(size)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

namespace {

TextTheme typeScale(const QColor& color) {
    auto style = [&color](double size, int weight, double lineHeight, double spacing) {
        return TextStyle{color, size, weight, lineHeight / size, spacing};
    };
    const int regular = QFont::Normal, medium = QFont::Medium;
    return TextTheme{
        style(57, regular, 64, -0.25), style(45, regular, 52, 0),    style(36, regular, 44, 0),
        style(32, regular, 40, 0),     style(28, regular, 36, 0),    style(24, regular, 32, 0),
        style(22, regular, 28, 0),     style(16, medium, 24, 0.15),  style(14, medium, 20, 0.1),
        style(14, medium, 20, 0.1),    style(12, medium, 16, 0.5),   style(11, medium, 16, 0.5),
        style(16, regular, 24, 0.5),   style(14, regular, 20, 0.25), style(12, regular, 16, 0.4),
    };
}

Theme baseTheme(bool dark) {
    Theme t;
    t.dark = dark;
    t.colorScheme = ColorScheme::tonalSpot(Temas::seed, dark);
    t.textTheme = typeScale(t.colorScheme.onSurface);
    t.textField = {QColor::fromRgba(0xFF000000), 1, 4, 4};
    t.drawerScrim = QColor::fromRgba(0x1F000000);
    if (dark)
        t.fabBackground = QColor::fromRgba(Temas::seed);
    t.skeleton = {QColor::fromRgba(0xFFEBEBF4), QColor::fromRgba(0xFFF4F4F4),
                  QColor::fromRgba(dark ? 0xFF212121 : 0xFFEEEEEE), 0.2, 2000};
    return t;
}

} // namespace

const Theme& Temas::lightTheme() {
    static const Theme t = baseTheme(false);
    return t;
}

const Theme& Temas::darkTheme() {
    static const Theme t = baseTheme(true);
    return t;
}

const Theme& DashboardTemas::temaClaro() {
    static const Theme t = [] {
        Theme c = Temas::lightTheme();
        c.colorScheme.primary = QColor::fromRgba(Temas::seed);
        // Display and headline styles keep the generated colour; the working text is softened.
        const QColor soft =
            c.colorScheme.outline.isValid() ? c.colorScheme.outline : c.colorScheme.onBackground;
        for (TextStyle* s : {&c.textTheme.titleLarge, &c.textTheme.titleMedium, &c.textTheme.titleSmall,
                             &c.textTheme.labelLarge, &c.textTheme.labelMedium, &c.textTheme.labelSmall,
                             &c.textTheme.bodyLarge, &c.textTheme.bodyMedium, &c.textTheme.bodySmall})
            s->color = soft;
        return c;
    }();
    return t;
}

const Theme& DashboardTemas::temaEscuro() {
    static const Theme t = [] {
        Theme d = Temas::darkTheme();
        d.colorScheme.primary = QColor::fromRgba(Temas::seed);
        d.colorScheme.onPrimary = QColor::fromRgba(0xFFFFFFFF);
        return d;
    }();
    return t;
}
