#include "session/connection_data.h"

#include "session/preference_utils.h"

ConnectionData::Entries& ConnectionData::data() {
    static Entries entries{{QStringLiteral("ip"), {}},         {QStringLiteral("port"), {}},
                           {QStringLiteral("ipbanco"), {}},    {QStringLiteral("bancodados"), {}},
                           {QStringLiteral("portabanco"), {}}, {QStringLiteral("username"), {}},
                           {QStringLiteral("password"), {}}};
    return entries;
}

QString ConnectionData::value(const QString& key) {
    for (const auto& [name, text] : data())
        if (name == key)
            return text;
    return {};
}

void ConnectionData::load() {
    for (auto& [name, text] : data())
        text = PreferenceUtils::getString(name);
}
