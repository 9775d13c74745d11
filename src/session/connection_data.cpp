#include "session/connection_data.h"

#include "session/preference_utils.h"
#include "session/server_address.h"

ConnectionData::Entries& ConnectionData::data() {
    static Entries entries = [] {
        Entries list;
        for (Setting<QString> entry : {Settings::ip, Settings::port, Settings::ipBanco, Settings::bancoDados,
                                       Settings::portaBanco, Settings::username, Settings::password})
            list.emplace_back(settingRow(entry.id).key, QString());
        return list;
    }();
    return entries;
}

QString ConnectionData::value(Setting<QString> setting) {
    const QString& key = settingRow(setting.id).key;
    for (const auto& [name, text] : data())
        if (name == key)
            return text;
    return {};
}

void ConnectionData::load() {
    for (auto& [name, text] : data())
        text = PreferenceUtils::getString(Setting<QString>{*settingOfKey(name)});
}

QString ConnectionData::baseUrl(Api api) {
    load();
    const QString port = value(Settings::port);
    return (PreferenceUtils::getBool(Settings::useSsl) ? QStringLiteral("https") : QStringLiteral("http")) +
           QStringLiteral("://") + urlHost(value(Settings::ip)) + (port.isEmpty() ? QString() : u':' + port) +
           (api == Api::auth ? QStringLiteral("/api/v2") : QStringLiteral("/api/v1/"));
}
