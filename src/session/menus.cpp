#include "session/menus.h"

#include "session/preference_utils.h"

#include <QMetaEnum>

QString Menus::code(Code c) {
    return QString::fromLatin1(QMetaEnum::fromType<Code>().valueToKey(c));
}

QString Menus::label(Code c) {
    switch (c) {
    case EDV:
        return QStringLiteral("Dashboard");
    }
    return {};
}

QString Menus::toString(Code c) {
    return QStringLiteral("Menus.") + code(c);
}

bool Menus::verificar(Code c) {
    return PreferenceUtils::getString(Settings::menus).contains(code(c).toLower()) ||
           PreferenceUtils::getInt(Settings::nivel) >= 3;
}
