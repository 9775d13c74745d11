#include "session/settings_table.h"

#include <QHash>

QStringList defaultSalesChartsOrder() {
    return {QStringLiteral("sales_by_product"), QStringLiteral("monthly_variation"),
            QStringLiteral("sales_by_store"),   QStringLiteral("sales_by_seller"),
            QStringLiteral("average_ticket"),   QStringLiteral("sales_by_payment_method")};
}

const std::vector<SettingRow>& settingRows() {
    static const std::vector<SettingRow> rows{
#define WEXO_SETTING_ROW(name, key, type, absent, reserved)                                                  \
    {SettingId::name, #name, QStringLiteral(key), settingTypeOf<type>(), QVariant::fromValue<type>(absent),  \
     reserved},
#define WEXO_USED_ROW(name, key, type, absent) WEXO_SETTING_ROW(name, key, type, absent, false)
#define WEXO_RESERVED_ROW(name, key, type, absent) WEXO_SETTING_ROW(name, key, type, absent, true)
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
