/*
 * Builds fixed record lists in memory, so charts can be drawn without a server. Functions that
 * return records make one string-keyed map per row, and the key names are what a reader of the
 * records looks values up by. Product rows built here go through one helper that derives the cost,
 * while the other product rows come from the chart library's own samples, whole or cut short and
 * mixed with special rows.
 */
#include "sample_records.h"

namespace gallery {

using charts::SalesRecords;

namespace {

QVariantMap product(const QVariant& name, double vendas, double lucro, qint64 quantidade) {
    QVariantMap r{{QStringLiteral("vendas"), vendas},
                  {QStringLiteral("lucro"), lucro},
                  {QStringLiteral("custo"), vendas - lucro},
                  {QStringLiteral("quantidade"), quantidade}};
    // An invalid name leaves the "descricao" key out of the map altogether, instead of storing an
    // empty value under it.
    if (name.isValid())
        r.insert(QStringLiteral("descricao"), name);
    return r;
}

} // namespace

SalesRecords paymentMethods() {
    const QList<QPair<QString, double>> rows{
        {QStringLiteral("Dinheiro"), 48210.35},         {QStringLiteral("Cartão de Crédito"), 95310.8},
        {QStringLiteral("Cartão de Débito"), 61877.12}, {QStringLiteral("Pix"), 73420.0},
        {QStringLiteral("Vale Refeição"), 8120.55},     {QStringLiteral("Crediário"), 15300.0}};
    SalesRecords out;
    for (const auto& [name, total] : rows)
        out.append({{QStringLiteral("payment_method"), name}, {QStringLiteral("total"), total}});
    return out;
}

QList<double> averageTickets() {
    return {112.4, 98.75, 105.3, 121.9, 134.55, 129.1, 117.8, 142.65, 138.2, 126.4, 151.3, 198.7};
}

SalesRecords sellers(int count) {
    static const QStringList names{
        QStringLiteral("Ana Paula"),      QStringLiteral("Bruno Costa"),  QStringLiteral("Carla Mendes"),
        QStringLiteral("Diego Rocha"),    QStringLiteral("Elisa Nunes"),  QStringLiteral("Fábio Lima"),
        QStringLiteral("Gabriela Souza"), QStringLiteral("Heitor Alves"), QStringLiteral("Isabela Reis")};
    SalesRecords out;
    for (int i = 0; i < count; ++i) {
        // Falls by 3900.5 a row: the eleventh seller still has 2995.0, and from the twelfth on the
        // amount is negative (-905.5).
        const double invoicing = 42000.0 - i * 3900.5;
        // The nine names repeat from the tenth row on, so a large count gives duplicate sellers;
        // "loja" cycles through 1, 2 and 3.
        out.append({{QStringLiteral("seller"), names.value(i % names.size())},
                    {QStringLiteral("orders"), 310 - i * 27},
                    {QStringLiteral("loja"), 1 + i % 3},
                    {QStringLiteral("invoicing"), invoicing},
                    {QStringLiteral("lucro"), invoicing * 0.31}});
    }
    return out;
}

SalesRecords stores() {
    return {{{QStringLiteral("loja"), 1},
             {QStringLiteral("lojad"), QStringLiteral("Matriz")},
             {QStringLiteral("invoicing"), 152340.7}},
            {{QStringLiteral("loja"), 2},
             {QStringLiteral("lojad"), QStringLiteral("Shopping Norte")},
             {QStringLiteral("invoicing"), 98410.25}},
            {{QStringLiteral("loja"), 3},
             {QStringLiteral("lojad"), QStringLiteral("Centro")},
             {QStringLiteral("invoicing"), 61277.9}},
            {{QStringLiteral("loja"), 4},
             {QStringLiteral("lojad"), QStringLiteral("Aeroporto")},
             {QStringLiteral("invoicing"), 23890.0}}};
}

charts::MonthlyTotals monthlyTotals() {
    // The last twelve months with May as the current month: June first.
    const QList<double> totals{182340.5, 171220.0,  190410.75, 205300.1, 198760.0, 214980.3,
                               289400.0, 176300.45, 168950.2,  181230.0, 195870.6, 201450.9};
    charts::MonthlyTotals out;
    // Month numbers are zero-based: i = 0 gives 5 (June), i = 7 wraps to 0 (January) and i = 11
    // gives 4 (May).
    for (int i = 0; i < 12; ++i)
        out.append({(5 + i) % 12, totals[i]});
    return out;
}

SalesRecords products() {
    return charts::SalesChartData::sampleProducts();
}

SalesRecords productsWithLoss() {
    SalesRecords r = charts::SalesChartData::sampleProducts().mid(0, 6);
    r.insert(2, product(QStringLiteral("QUEIMA DE ESTOQUE"), 4200.0, -1350.4, 310));
    // This index counts the row just inserted at 2, so one ordinary product stands between the two
    // special ones. Its cost comes out as 0.
    r.insert(4, product(QStringLiteral("DEVOLUÇÕES"), -150.0, -150.0, 2));
    return r;
}

SalesRecords manyProducts(int count) {
    SalesRecords r;
    r.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Sales shrink steadily but stay positive: 90000 for the first row, 45000 for the row at i
        // = 100.
        const double vendas = 90000.0 / (1.0 + i * 0.01);
        r.append(product(QStringLiteral("PRODUTO %1").arg(i + 1, 5, 10, QLatin1Char('0')), vendas,
                         vendas * 0.35, 1000 - i / 10));
    }
    return r;
}

SalesRecords productsWithoutDescription() {
    SalesRecords r = charts::SalesChartData::sampleProducts().mid(0, 5);
    r.insert(1, product(QVariant(), 12000.0, 3100.0, 80));
    return r;
}

} // namespace gallery
