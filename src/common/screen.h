#pragma once

#include <QObject>
#include <QString>
#include <optional>

// A value per window-size class; any may be left out.
template <class T> struct PerScreen {
    std::optional<T> defaultValue = std::nullopt;
    std::optional<T> desktop = std::nullopt;
    std::optional<T> desktopMedium = std::nullopt;
    std::optional<T> tablet = std::nullopt;
    std::optional<T> phone = std::nullopt;
};

// The four window-size classes, chosen from the window's logical width, and the helpers that pick a
// value for the current class so that one screen description serves every width.
class Screen {
    Q_GADGET
public:
    enum Type { desktop, desktopMedium, tablet, phone };
    Q_ENUM(Type)

    // Exclusive lower bound and upper bound of a class, in logical pixels.
    struct Bounds {
        double above;
        double below;
    };
    static Bounds bounds(Type type);

    // A width on a bound belongs to the class above it (500 is a tablet, 850 a medium desktop, 1200 a
    // desktop); a width of 0 or less, or not a number (a window not yet laid out), counts as desktop.
    static Type typeByWidth(double width);
    static bool isPhone(double width) { return typeByWidth(width) == phone; }
    static bool isTablet(double width) { return typeByWidth(width) == tablet; }
    static bool isDesktopMedium(double width) { return typeByWidth(width) == desktopMedium; }

    // Both desktop classes take `value`; a tablet takes `tabletValue`, a phone `phoneValue`, each
    // falling back to `value` when not given.
    template <class T>
    static T switchBy(double width, T value, std::optional<T> phoneValue, std::optional<T> tabletValue = {}) {
        switch (typeByWidth(width)) {
        case phone:
            return phoneValue ? *phoneValue : value;
        case tablet:
            return tabletValue ? *tabletValue : value;
        default:
            return value;
        }
    }

    // The value given for `type`, else the default value (empty when neither is given).
    template <class T> static std::optional<T> swth(Type type, const PerScreen<T>& values) {
        const std::optional<T>* chosen = nullptr;
        switch (type) {
        case desktop:
            chosen = &values.desktop;
            break;
        case desktopMedium:
            chosen = &values.desktopMedium;
            break;
        case tablet:
            chosen = &values.tablet;
            break;
        case phone:
            chosen = &values.phone;
            break;
        }
        return (chosen && *chosen) ? *chosen : values.defaultValue;
    }

    // "Screen.desktop", "Screen.phone", …
    static QString toString(Type type);
};
