#include "sales/sales_charts_order.h"

#include "session/settings_table.h"

#include <array>

namespace {
struct Texts {
    const char* name;
    const char* titulo;
};
constexpr std::array<Texts, SalesChartsOrder::count> table{{
    {"sales_by_product", "Vendas por Produto"},
    {"monthly_variation", "Variação Mensal"},
    {"sales_by_store", "Vendas por Loja"},
    {"sales_by_seller", "Vendas por Vendedor"},
    {"average_ticket", "Ticket Médio"},
    {"sales_by_payment_method", "Vendas por Forma de Pagamento"},
}};

// Before main: the preference store may be read by the first line of a program.
[[maybe_unused]] const bool chartKeysInTable = [] {
    setSettingChoices(SettingId::ordemGraficosVendas, defaultSalesChartsOrder());
    return true;
}();
} // namespace

QStringList defaultSalesChartsOrder() {
    QStringList keys;
    for (const Texts& texts : table)
        keys.append(QString::fromLatin1(texts.name));
    return keys;
}

QStringList mendedSalesChartsOrder(const QStringList& keys) {
    return mendedChoices(SettingId::ordemGraficosVendas, keys);
}

SalesChartsOrder SalesChartsOrder::byName(const QString& key) {
    for (int i = 0; i < count; ++i)
        if (key == QLatin1String(table[static_cast<std::size_t>(i)].name))
            return SalesChartsOrder(static_cast<Value>(i));
    return sales_by_product;
}

QList<SalesChartsOrder> SalesChartsOrder::values() {
    QList<SalesChartsOrder> all;
    for (int i = 0; i < count; ++i)
        all.append(SalesChartsOrder(static_cast<Value>(i)));
    return all;
}

QString SalesChartsOrder::name() const {
    return QString::fromLatin1(table[static_cast<std::size_t>(position())].name);
}

QString SalesChartsOrder::titulo() const {
    return QString::fromUtf8(table[static_cast<std::size_t>(position())].titulo);
}

QString SalesChartsOrder::toString() const {
    return QStringLiteral("SalesChartsOrder.") + name();
}
