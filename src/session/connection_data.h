#pragma once

#include <QString>
#include <utility>
#include <vector>

// Connection entries reloaded from the preference store each time a URL is built. Only "ip" and
// "port" are used; the other five are kept for the server's own tools.
class ConnectionData {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    // "ip", "port", "ipbanco", "bancodados", "portabanco", "username", "password", in that order.
    static Entries& data();
    static QString value(const QString& key);

    // Overwrites every entry with its stored text, or "" when none is stored.
    static void load();
};
