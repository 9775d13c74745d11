#include "common/screen.h"

#include <QMetaEnum>
#include <cmath>
#include <limits>

Screen::Bounds Screen::bounds(Type type) {
    switch (type) {
    case desktop:
        return {1200.0, std::numeric_limits<double>::infinity()};
    case desktopMedium:
        return {850.0, 1200.0};
    case tablet:
        return {500.0, 850.0};
    case phone:
        return {0.0, 500.0};
    }
    return {0.0, 0.0};
}

Screen::Type Screen::typeByWidth(double width) {
    if (!(width > 0))
        return desktop;
    for (Type type : {desktop, desktopMedium, tablet, phone}) {
        const Bounds b = bounds(type);
        // The bound itself opens the class above it; leaving it out of both would show a desktop
        // layout in a 500-pixel window.
        const bool aboveLower = type == phone ? width > b.above : width >= b.above;
        if (aboveLower && width < b.below)
            return type;
    }
    return desktop;
}

QString Screen::toString(Type type) {
    return QStringLiteral("Screen.") + QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(type));
}
