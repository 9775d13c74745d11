#include "session/server_address.h"

#include <QHostAddress>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {
bool isAsciiDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "1.2.3.4", each part 0-255 without leading zeros: the short, octal and hexadecimal forms that some
// resolvers take would name another machine than the one checked here.
bool isIpv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts)
        if (!isAsciiDigits(part) || part.size() > 3 || (part.size() > 1 && part.startsWith(u'0')) ||
            part.toInt() > 255)
            return false;
    return true;
}

std::optional<QHostAddress> ipv6(QString text) {
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.mid(1, text.size() - 2);
    if (!text.contains(u':'))
        return std::nullopt;
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv6Protocol ||
        !address.scopeId().isEmpty())
        return std::nullopt;
    return address;
}

// Letters, digits, hyphens (not at a label's ends) and underscores, which some Windows networks give their
// machines; a name of other scripts is checked in its ASCII form. A last label of digits only is a
// mistyped address, not a name.
bool isHostName(const QString& text) {
    QString ascii = QString::fromLatin1(QUrl::toAce(text));
    if (ascii.endsWith(u'.'))
        ascii.chop(1);
    if (ascii.isEmpty() || ascii.size() > 253)
        return false;
    const QStringList labels = ascii.split(u'.');
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (QChar c : label)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_')
                return false;
    }
    return !isAsciiDigits(labels.last());
}
} // namespace

bool isServerHost(const QString& text) {
    return isIpv4(text) || ipv6(text).has_value() || isHostName(text);
}

QString urlHost(const QString& host) {
    return ipv6(host) && !host.startsWith(u'[') ? u'[' + host + u']' : host;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
        host.compare(u"localhost.", Qt::CaseInsensitive) == 0)
        return true;
    if (isIpv4(host))
        return QHostAddress(host).isLoopback();
    const auto address = ipv6(host);
    return address && address->isLoopback();
}

bool isPortText(const QString& text) {
    if (!isAsciiDigits(text) || text.size() > 5)
        return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}
