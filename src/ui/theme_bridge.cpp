#include "ui/theme_bridge.h"

#include "theme/temas.h"
#include "ui/system_color_scheme.h"

#include <QQmlEngine>

ThemeBridge::ThemeBridge(SystemColorScheme& system, QObject* parent)
    : QObject(parent)
    , mSystem(system) {
    mTransition.setDuration(transitionMs);
    mTransition.setStartValue(0.0);
    mTransition.setEndValue(1.0);
    connect(&mTransition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        mProgress = value.toDouble();
        refresh();
    });
    connect(&mSystem, &SystemColorScheme::darkChanged, this, [this] {
        mProgress = 0.0;
        mTransition.stop();
        mTransition.start();
        refresh();
    });
    refresh();
}

void ThemeBridge::refresh() {
    QVariantMap colors = colorsOf(theme());
    QVariantMap text = textOf(theme());
    if (mProgress < 1.0) {
        const Theme& before = DashboardTemas::forDark(!mSystem.dark());
        const QVariantMap colorsBefore = colorsOf(before);
        for (auto it = colors.begin(); it != colors.end(); ++it)
            it.value() = blend(colorsBefore.value(it.key()).value<QColor>(), it.value().value<QColor>());
        const QVariantMap textBefore = textOf(before);
        const QString color = QStringLiteral("color");
        for (auto it = text.begin(); it != text.end(); ++it) {
            QVariantMap style = it.value().toMap();
            style[color] = blend(textBefore.value(it.key()).toMap().value(color).value<QColor>(),
                                 style.value(color).value<QColor>());
            it.value() = style;
        }
    }
    mColors = std::move(colors);
    mText = std::move(text);
    Q_EMIT changed();
}

QColor ThemeBridge::blend(const QColor& from, const QColor& to) const {
    if (mProgress >= 1.0)
        return to;
    const double t = mProgress;
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

bool ThemeBridge::dark() const {
    return mSystem.dark();
}

const Theme& ThemeBridge::theme() const {
    return DashboardTemas::forDark(mSystem.dark());
}

QVariantMap ThemeBridge::colorsOf(const Theme& t) {
    const ColorScheme& c = t.colorScheme;
    return {
        {QStringLiteral("primary"), c.primary},
        {QStringLiteral("onPrimary"), c.onPrimary},
        {QStringLiteral("primaryContainer"), c.primaryContainer},
        {QStringLiteral("onPrimaryContainer"), c.onPrimaryContainer},
        {QStringLiteral("secondary"), c.secondary},
        {QStringLiteral("onSecondary"), c.onSecondary},
        {QStringLiteral("secondaryContainer"), c.secondaryContainer},
        {QStringLiteral("onSecondaryContainer"), c.onSecondaryContainer},
        {QStringLiteral("error"), c.error},
        {QStringLiteral("onError"), c.onError},
        {QStringLiteral("background"), c.background},
        {QStringLiteral("onBackground"), c.onBackground},
        {QStringLiteral("surface"), c.surface},
        {QStringLiteral("onSurface"), c.onSurface},
        {QStringLiteral("surfaceVariant"), c.surfaceVariant},
        {QStringLiteral("onSurfaceVariant"), c.onSurfaceVariant},
        {QStringLiteral("surfaceContainerLow"), c.surfaceContainerLow},
        {QStringLiteral("surfaceContainer"), c.surfaceContainer},
        {QStringLiteral("surfaceContainerHigh"), c.surfaceContainerHigh},
        {QStringLiteral("surfaceContainerHighest"), c.surfaceContainerHighest},
        {QStringLiteral("inverseSurface"), c.inverseSurface},
        {QStringLiteral("onInverseSurface"), c.onInverseSurface},
        {QStringLiteral("outline"), c.outline},
        {QStringLiteral("outlineVariant"), c.outlineVariant},
        {QStringLiteral("scrim"), c.scrim},
        {QStringLiteral("fieldBorder"), t.textField.borderColor},
        {QStringLiteral("barrier"), t.drawerScrim},
        {QStringLiteral("skeletonBox"), t.skeleton.box},
        {QStringLiteral("skeletonBase"), t.skeleton.base},
        {QStringLiteral("skeletonHighlight"), t.skeleton.highlight},
    };
}

QVariantMap ThemeBridge::textOf(const Theme& t) {
    const TextTheme& tt = t.textTheme;
    auto style = [](const TextStyle& s) {
        return QVariantMap{{QStringLiteral("size"), s.size},
                           {QStringLiteral("weight"), s.weight},
                           {QStringLiteral("color"), s.color},
                           {QStringLiteral("letterSpacing"), s.letterSpacing},
                           {QStringLiteral("lineHeight"), s.height}};
    };
    return {{QStringLiteral("displaySmall"), style(tt.displaySmall)},
            {QStringLiteral("titleLarge"), style(tt.titleLarge)},
            {QStringLiteral("titleMedium"), style(tt.titleMedium)},
            {QStringLiteral("titleSmall"), style(tt.titleSmall)},
            {QStringLiteral("labelLarge"), style(tt.labelLarge)},
            {QStringLiteral("labelMedium"), style(tt.labelMedium)},
            {QStringLiteral("labelSmall"), style(tt.labelSmall)},
            {QStringLiteral("bodyLarge"), style(tt.bodyLarge)},
            {QStringLiteral("bodyMedium"), style(tt.bodyMedium)},
            {QStringLiteral("bodySmall"), style(tt.bodySmall)},
            {QStringLiteral("headlineLarge"), style(tt.headlineLarge)},
            {QStringLiteral("headlineSmall"), style(tt.headlineSmall)}};
}

ThemeBridge* ThemeBridge::create(QQmlEngine* engine, QJSEngine*) {
    auto* system =
        engine->singletonInstance<SystemColorScheme*>(qmlTypeId("Wexo.Ui", 1, 0, "SystemColorScheme"));
    return new ThemeBridge(*system);
}
