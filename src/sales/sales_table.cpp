#include "sales/sales_table.h"

#include "common/number_text.h"

#include <cmath>
#include <set>

namespace {
QString csvField(const QVariant& value) {
    QString text = SalesTables::cellText(value);
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(u"\""_qs, u"\"\""_qs);
        text = u'"' + text + u'"';
    }
    return text;
}

QString csvLine(const QVariantList& fields) {
    QStringList cells;
    for (const QVariant& f : fields)
        cells << csvField(f);
    return cells.join(u',') + u"\r\n"_qs;
}

QString tabLine(const QVariantList& fields) {
    QStringList cells;
    for (const QVariant& f : fields) {
        QString text = SalesTables::cellText(f);
        for (QChar& c : text)
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        cells << text;
    }
    return cells.join(u'\t') + u'\n';
}

QVariantList names(const QStringList& headers) {
    QVariantList out;
    for (const QString& h : headers)
        out << h;
    return out;
}
} // namespace

namespace SalesTables {

SalesTable header(const QList<HeaderValue>& values) {
    SalesTable table{{u"title"_qs, u"value"_qs, u"text"_qs, u"tooltip"_qs}, {}};
    for (const HeaderValue& v : values)
        table.rows.append({v.title, v.value, v.text(), v.tooltip});
    return table;
}

SalesTable products(const SalesRecords& records) {
    return SalesTables::records(records,
                                {u"descricao"_qs, u"vendas"_qs, u"lucro"_qs, u"custo"_qs, u"quantidade"_qs});
}

SalesTable monthlyVariation(const MonthlyTotals& totals) {
    SalesTable table{{u"month"_qs, u"total"_qs}, {}};
    for (const auto& [month, total] : totals)
        table.rows.append({month + 1, total});
    return table;
}

SalesTable averageTicket(const QList<double>& tickets) {
    SalesTable table{{u"month"_qs, u"average_ticket"_qs}, {}};
    for (qsizetype i = 0; i < tickets.size(); ++i)
        table.rows.append({int(i + 1), tickets.at(i)});
    return table;
}

SalesTable records(const SalesRecords& records, QStringList leading) {
    std::set<QString> seen(leading.begin(), leading.end());
    for (const QVariantMap& r : records)
        for (auto it = r.begin(); it != r.end(); ++it)
            if (seen.insert(it.key()).second)
                leading << it.key();
    SalesTable table{leading, {}};
    table.rows.reserve(records.size());
    for (const QVariantMap& r : records) {
        QVariantList row;
        row.reserve(leading.size());
        for (const QString& k : std::as_const(leading))
            row << r.value(k);
        table.rows.append(row);
    }
    return table;
}

QString cellText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(value.toDouble()) ? decimalText(value.toDouble()) : QString();
    default:
        return value.toString();
    }
}

QString csv(const SalesTable& table) {
    QString text = csvLine(names(table.headers));
    for (const QVariantList& row : table.rows)
        text += csvLine(row);
    return text;
}

QString tabSeparated(const SalesTable& table) {
    QString text = tabLine(names(table.headers));
    for (const QVariantList& row : table.rows)
        text += tabLine(row);
    return text;
}

} // namespace SalesTables
