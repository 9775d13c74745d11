#include "sales/sales_table.h"

#include "common/number_text.h"
#include "sales/sales_shaping.h"

#include <cmath>
#include <set>

namespace {
enum class Sheet { commas, tabs };

// The characters with which a spreadsheet starts a formula (OWASP's list for CSV injection).
bool startsLikeAFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

// Every cell of a CSV or tab-separated file is written here.
QString sheetCell(const QVariant& value, Sheet sheet) {
    QString text = SalesTables::cellText(value);
    if (!SalesTables::isNumber(value) && startsLikeAFormula(text))
        text.prepend(u'\'');
    if (sheet == Sheet::tabs) {
        for (QChar& c : text)
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
    } else if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(u"\""_qs, u"\"\""_qs);
        text = u'"' + text + u'"';
    }
    return text;
}

QString sheetLine(const QVariantList& fields, Sheet sheet) {
    QStringList cells;
    cells.reserve(fields.size());
    for (const QVariant& f : fields)
        cells << sheetCell(f, sheet);
    return sheet == Sheet::tabs ? cells.join(u'\t') + u'\n' : cells.join(u',') + u"\r\n"_qs;
}

QString sheet(const SalesTable& table, Sheet kind) {
    QVariantList names;
    for (const QString& h : table.headers)
        names << h;
    QString text = sheetLine(names, kind);
    for (const QVariantList& row : table.rows)
        text += sheetLine(row, kind);
    return text;
}
} // namespace

namespace SalesTables {

SalesTable header(const QList<HeaderValue>& values, Costs costs) {
    SalesTable table{{u"title"_qs, u"value"_qs, u"text"_qs, u"tooltip"_qs}, {}};
    for (const HeaderValue& v : values)
        if (costs == Costs::shown || !SalesShaping::isCostFigure(v.title))
            table.rows.append({v.title, v.value, v.text(), v.tooltip});
    return table;
}

SalesTable products(const SalesRecords& records, Costs costs) {
    return SalesTables::records(records, costs,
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

SalesTable records(const SalesRecords& records, Costs costs, QStringList leading) {
    std::set<QString> seen(leading.begin(), leading.end());
    for (const QVariantMap& r : records)
        for (auto it = r.begin(); it != r.end(); ++it)
            if (seen.insert(it.key()).second)
                leading << it.key();
    if (costs == Costs::hidden)
        leading.removeIf(isCostKey);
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

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isCostKey(const QString& key) {
    static const QStringList keys{u"custo"_qs, u"lucro"_qs, u"cost"_qs, u"lucre"_qs, u"markup"_qs};
    return keys.contains(key);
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
    return sheet(table, Sheet::commas);
}

QString tabSeparated(const SalesTable& table) {
    return sheet(table, Sheet::tabs);
}

} // namespace SalesTables
