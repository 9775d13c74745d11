#include "ui/system_color_scheme.h"

SystemColorScheme::SystemColorScheme(QObject* parent)
    : QObject(parent) {
    const QByteArray forced = qgetenv("WEXO_COLOR_SCHEME");
    if (forced == "dark" || forced == "light") {
        mOverridden = true;
        mDark = forced == "dark";
        return;
    }
    mDark = platform::systemPrefersDark(this, [this](bool dark) { setDark(dark); }).value_or(false);
}

void SystemColorScheme::setDark(bool dark) {
    if (dark == mDark)
        return;
    mDark = dark;
    Q_EMIT darkChanged();
}
