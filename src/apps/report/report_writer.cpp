#include "report/report_writer.h"

#include "common/number_text.h"
#include "sales/sales_table.h"

#include <QStringList>
#include <cmath>

namespace {
QString jsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += u"\\\""_qs;
            break;
        case '\\':
            out += u"\\\\"_qs;
            break;
        case '\n':
            out += u"\\n"_qs;
            break;
        case '\r':
            out += u"\\r"_qs;
            break;
        case '\t':
            out += u"\\t"_qs;
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString numberText(double value) {
    return std::isfinite(value) ? decimalText(value) : QStringLiteral("null");
}

QString jsonValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QVariantMap: {
        // Whatever else a server puts in a record is passed on as it came.
        const QVariantMap map = value.toMap();
        QStringList members;
        for (auto it = map.begin(); it != map.end(); ++it)
            members << jsonString(it.key()) + u": "_qs + jsonValue(it.value());
        return u'{' + members.join(u", "_qs) + u'}';
    }
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant& v : value.toList())
            items << jsonValue(v);
        return u'[' + items.join(u", "_qs) + u']';
    }
    default:
        return jsonString(value.toString());
    }
}

// One object per row, its members named by the columns.
QString tableJson(const SalesTable& table) {
    if (table.rows.isEmpty())
        return QStringLiteral("[]");
    QStringList items;
    for (const QVariantList& row : table.rows) {
        QStringList members;
        for (qsizetype i = 0; i < table.headers.size(); ++i)
            members << jsonString(table.headers.at(i)) + u": "_qs + jsonValue(row.value(i));
        items << u"    {"_qs + members.join(u", "_qs) + u'}';
    }
    return u"[\n"_qs + items.join(u",\n"_qs) + u"\n  ]"_qs;
}

} // namespace

QString isoText(const MicroDateTime& moment) {
    const QDateTime& dt = moment.dateTime();
    QString text = dt.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs);
    if (moment.microsecond() != 0)
        text += QStringLiteral("%1").arg(moment.microsecond(), 3, 10, QLatin1Char('0'));
    const int offset = dt.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    text += QStringLiteral("%1%2:%3")
                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QString reportJson(const ReportData& data) {
    using namespace SalesTables;
    QStringList tickets;
    for (double t : data.averageTicket)
        tickets << numberText(t);

    QString out;
    out += u"{\n"_qs;
    out += u"  \"period\": {\"begin\": "_qs + jsonString(isoText(data.begin)) + u", \"end\": "_qs +
           jsonString(isoText(data.end)) + u"},\n"_qs;
    out += u"  \"store\": "_qs + QString::number(data.store) + u",\n"_qs;
    out += u"  \"header\": "_qs + tableJson(header(data.header, data.costs)) + u",\n"_qs;
    out += u"  \"products\": "_qs + tableJson(products(data.products, data.costs)) + u",\n"_qs;
    out += u"  \"monthly_variation\": "_qs + tableJson(monthlyVariation(data.monthlyVariation)) + u",\n"_qs;
    out += u"  \"sales_by_store\": "_qs + tableJson(records(data.salesByStore, data.costs)) + u",\n"_qs;
    out += u"  \"sales_by_seller\": "_qs + tableJson(records(data.salesBySeller, data.costs)) + u",\n"_qs;
    out += u"  \"average_ticket\": ["_qs + tickets.join(u", "_qs) + u"],\n"_qs;
    out += u"  \"sales_by_payment_method\": "_qs + tableJson(records(data.salesByPaymentMethod, data.costs)) +
           u"\n"_qs;
    out += u"}\n"_qs;
    return out;
}

QList<QPair<QString, QString>> reportCsv(const ReportData& data) {
    using namespace SalesTables;
    return {
        {u"header.csv"_qs, csv(header(data.header, data.costs))},
        {u"products.csv"_qs, csv(products(data.products, data.costs))},
        {u"monthly_variation.csv"_qs, csv(monthlyVariation(data.monthlyVariation))},
        {u"sales_by_store.csv"_qs, csv(records(data.salesByStore, data.costs))},
        {u"sales_by_seller.csv"_qs, csv(records(data.salesBySeller, data.costs))},
        {u"average_ticket.csv"_qs, csv(averageTicket(data.averageTicket))},
        {u"sales_by_payment_method.csv"_qs, csv(records(data.salesByPaymentMethod, data.costs))},
    };
}
