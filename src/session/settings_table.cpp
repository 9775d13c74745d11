#include "session/settings_table.h"

#include "session/server_address.h"

#include <QHash>
#include <QMap>

namespace {
// The rules of the table's entries. "" is what the address and the port read as when absent.
QVariant readHost(const QVariant& stored) {
    const QString host = stored.toString();
    return host.isEmpty() || isServerHost(host) ? stored : QVariant();
}

QVariant readPort(const QVariant& stored) {
    const QString port = stored.toString();
    return port.isEmpty() || isPortText(port) ? stored : QVariant();
}

// 0 is a choice (no refresh of its own outside real time); below it there is nothing to mean.
QVariant readInterval(const QVariant& stored) {
    return stored.toInt() >= 0 ? stored : QVariant();
}

QVariant readChartsOrder(const QVariant& stored) {
    return mendedChoices(SettingId::ordemGraficosVendas, stored.toStringList());
}

QMap<SettingId, QStringList>& choices() {
    static QMap<SettingId, QStringList> byId;
    return byId;
}

std::vector<SettingRow>& rows() {
    static std::vector<SettingRow> rows{
// clang-format off
#define WEXO_SETTING_ROW(name, key, type, absent, rule, reserved)                                            \
    {SettingId::name, #name, QStringLiteral(key), settingTypeOf<type>(), QVariant::fromValue<type>(absent),  \
     reserved, rule},
// clang-format on
#define WEXO_USED_ROW(name, key, type, absent, rule) WEXO_SETTING_ROW(name, key, type, absent, rule, false)
#define WEXO_RESERVED_ROW(name, key, type, absent, rule) WEXO_SETTING_ROW(name, key, type, absent, rule, true)
        WEXO_SETTINGS(WEXO_USED_ROW) WEXO_RESERVED_SETTINGS(WEXO_RESERVED_ROW)
#undef WEXO_RESERVED_ROW
#undef WEXO_USED_ROW
#undef WEXO_SETTING_ROW
    };
    return rows;
}
} // namespace

const std::vector<SettingRow>& settingRows() {
    return rows();
}

void setSettingChoices(SettingId id, const QStringList& ordered) {
    choices().insert(id, ordered);
    rows()[static_cast<std::size_t>(id)].whenAbsent = ordered;
}

QStringList settingChoices(SettingId id) {
    return choices().value(id);
}

QStringList mendedChoices(SettingId id, const QStringList& texts) {
    const QStringList known = settingChoices(id);
    // No layer that owns the choices is in this program: there is nothing to mend to.
    if (known.isEmpty())
        return texts;
    QStringList mended;
    for (const QString& text : texts)
        if (known.contains(text) && !mended.contains(text))
            mended.append(text);
    for (const QString& text : known)
        if (!mended.contains(text))
            mended.append(text);
    return mended;
}

const SettingRow& settingRow(SettingId id) {
    // Rows are declared in the order of the ids.
    return settingRows()[static_cast<std::size_t>(id)];
}

std::optional<SettingId> settingOfKey(const QString& key) {
    static const QHash<QString, SettingId> byKey = [] {
        QHash<QString, SettingId> map;
        for (const SettingRow& row : settingRows())
            map.insert(row.key, row.id);
        return map;
    }();
    const auto it = byKey.constFind(key);
    return it == byKey.constEnd() ? std::nullopt : std::optional<SettingId>(*it);
}

std::optional<SettingId> settingNamed(const QString& name) {
    for (const SettingRow& row : settingRows())
        if (name == QLatin1String(row.name))
            return row.id;
    return std::nullopt;
}

QVariant readAs(const SettingRow& row, const QVariant& stored) {
    return row.rule ? row.rule(stored) : stored;
}
