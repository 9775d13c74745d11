#pragma once

#include <QObject>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class SystemColorScheme;
struct Theme;

// The program's theme as QML reads it: the colour roles and text styles of the light or dark theme,
// whichever the operating system asks for now. A switch glides every colour, text colours included,
// over 200 ms.
class ThemeBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeSource)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QVariantMap colors READ colors NOTIFY changed)
    Q_PROPERTY(QVariantMap text READ text NOTIFY changed)
public:
    explicit ThemeBridge(SystemColorScheme& system, QObject* parent = nullptr);
    static constexpr int transitionMs = 200;
    // The engine's instance follows the engine's SystemColorScheme.
    static ThemeBridge* create(QQmlEngine* engine, QJSEngine*);

    bool dark() const;
    QVariantMap colors() const { return mColors; }
    // Each style: {"size", "weight", "color", "letterSpacing", "lineHeight"}.
    QVariantMap text() const { return mText; }

Q_SIGNALS:
    void changed();

private:
    const Theme& theme() const;
    static QVariantMap colorsOf(const Theme& t);
    static QVariantMap textOf(const Theme& t);
    QColor blend(const QColor& from, const QColor& to) const;
    // Every binding reads the whole map: they are built once per change, not once per read.
    void refresh();
    QVariantMap mColors;
    QVariantMap mText;
    SystemColorScheme& mSystem;
    QVariantAnimation mTransition;
    double mProgress = 1.0; // 0: the theme before the switch; 1: the current one
};
