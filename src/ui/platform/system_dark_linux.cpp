#include "ui/system_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>

// The desktop portal's "color-scheme": 1 prefers dark, 2 prefers light, 0 no preference.
namespace {
constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";

std::optional<bool> fromPortalValue(const QVariant& value) {
    QVariant v = value;
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    if (!ok || scheme == 0)
        return std::nullopt;
    return scheme == 1;
}

class PortalListener : public QObject {
    Q_OBJECT
public:
    PortalListener(QObject* owner, std::function<void(bool)> onChange)
        : QObject(owner)
        , mOnChange(std::move(onChange)) {}
public Q_SLOTS:
    void settingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
        if (ns == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            mOnChange(fromPortalValue(QVariant::fromValue(value)).value_or(false));
    }

private:
    std::function<void(bool)> mOnChange;
};
// A session bus to ask: the address given, or the usual per-user socket. Without either, libdbus would
// start a bus of its own through dbus-launch (X11 autolaunch), a daemon left running only to ask for a
// colour; there is no portal to answer then anyway.
bool sessionBusReachable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}
} // namespace

namespace platform {
std::optional<bool> systemPrefersDark(QObject* owner, std::function<void(bool)> onChange) {
    if (!sessionBusReachable())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    auto* listener = new PortalListener(owner, std::move(onChange));
    bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                QStringLiteral("SettingChanged"), listener,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return fromPortalValue(reply.arguments().first());
}
} // namespace platform

#include "system_dark_linux.moc"
