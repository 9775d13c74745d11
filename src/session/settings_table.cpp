#include "session/settings_table.h"

#include "session/server_address.h"

#include <QHash>

QStringList defaultSalesChartsOrder() {
    return {QStringLiteral("sales_by_product"), QStringLiteral("monthly_variation"),
            QStringLiteral("sales_by_store"),   QStringLiteral("sales_by_seller"),
            QStringLiteral("average_ticket"),   QStringLiteral("sales_by_payment_method")};
}

QStringList mendedSalesChartsOrder(const QStringList& keys) {
    const QStringList known = defaultSalesChartsOrder();
    QStringList order;
    for (const QString& key : keys)
        if (known.contains(key) && !order.contains(key))
            order.append(key);
    for (const QString& key : known)
        if (!order.contains(key))
            order.append(key);
    return order;
}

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
    return mendedSalesChartsOrder(stored.toStringList());
}
} // namespace

const std::vector<SettingRow>& settingRows() {
    static const std::vector<SettingRow> rows{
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
