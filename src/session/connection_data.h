#pragma once

#include "session/settings_table.h"

#include <QString>
#include <utility>
#include <vector>

// Connection entries reloaded from the preference store each time a URL is built, and the one place
// that builds the web service's base URLs from them.
class ConnectionData {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    // The address and port, then the reserved entries, each under its stored key, in table order.
    static Entries& data();
    static QString value(Setting<QString> setting);

    // Overwrites every entry with its stored text, or "" when none is stored.
    static void load();

    enum class Api {
        auth, // sign-in, rights and status: "/api/v2"
        data, // the data endpoints, joined to a path: "/api/v1/"
    };
    // "http[s]://ip[:port]" and the interface's suffix, from the settings stored now. A stored port is
    // always written, whatever the scheme; an IPv6 address goes in brackets. The address and the port
    // are read under their rules, so nothing but a host and a port number gets here.
    static QString baseUrl(Api api);
};
