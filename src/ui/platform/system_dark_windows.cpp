#include "ui/system_color_scheme.h"

#include <QSettings>
#include <QTimer>

// Windows keeps the choice in the registry; it is read again every few seconds to follow a change.
namespace platform {
std::optional<bool> systemPrefersDark(QObject* owner, std::function<void(bool)> onChange) {
    auto read = [] {
        QSettings personalize(
            QStringLiteral(
                "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QSettings::NativeFormat);
        return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
    };
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [read, onChange] { onChange(read()); });
    timer->start(3000);
    return read();
}
} // namespace platform
