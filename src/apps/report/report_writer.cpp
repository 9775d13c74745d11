#include "report/report_writer.h"

#include "common/number_text.h"
#include "sales/sales_table.h"

#include <QStringList>
#include <cmath>

namespace {
const QStringList kProductKeys{u"descricao"_qs, u"vendas"_qs, u"lucro"_qs, u"custo"_qs, u"quantidade"_qs};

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

QString jsonValue(const QVariant& value, const QStringList& keyOrder = {});

QString jsonObject(const QVariantMap& map, const QStringList& keyOrder) {
    QStringList keys;
    for (const QString& k : keyOrder)
        if (map.contains(k))
            keys << k;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (!keys.contains(it.key()))
            keys << it.key();
    QStringList members;
    for (const QString& k : keys)
        members << jsonString(k) + u": "_qs + jsonValue(map.value(k));
    return u'{' + members.join(u", "_qs) + u'}';
}

QString jsonValue(const QVariant& value, const QStringList& keyOrder) {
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
    case QMetaType::QVariantMap:
        return jsonObject(value.toMap(), keyOrder);
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant& v : value.toList())
            items << jsonValue(v, keyOrder);
        return u'[' + items.join(u", "_qs) + u']';
    }
    default:
        return jsonString(value.toString());
    }
}

QString recordsJson(const SalesRecords& records, const QStringList& keyOrder = {}) {
    if (records.isEmpty())
        return QStringLiteral("[]");
    QStringList items;
    for (const QVariantMap& r : records)
        items << u"    "_qs + jsonObject(r, keyOrder);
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
    QStringList header;
    for (const HeaderValue& v : data.header)
        header << u"    {\"title\": "_qs + jsonString(v.title) + u", \"value\": "_qs + jsonValue(v.value) +
                      u", \"text\": "_qs + jsonString(v.text()) + u", \"tooltip\": "_qs +
                      jsonString(v.tooltip) + u'}';
    QStringList months;
    for (const auto& [month, total] : data.monthlyVariation)
        months << QStringLiteral("    {\"month\": %1, \"total\": %2}").arg(month + 1).arg(numberText(total));
    QStringList tickets;
    for (double t : data.averageTicket)
        tickets << numberText(t);

    QString out;
    out += u"{\n"_qs;
    out += u"  \"period\": {\"begin\": "_qs + jsonString(isoText(data.begin)) + u", \"end\": "_qs +
           jsonString(isoText(data.end)) + u"},\n"_qs;
    out += u"  \"store\": "_qs + QString::number(data.store) + u",\n"_qs;
    out += u"  \"header\": ["_qs +
           (header.isEmpty() ? QString() : u"\n"_qs + header.join(u",\n"_qs) + u"\n  "_qs) + u"],\n"_qs;
    out += u"  \"products\": "_qs + recordsJson(data.products, kProductKeys) + u",\n"_qs;
    out += u"  \"monthly_variation\": ["_qs +
           (months.isEmpty() ? QString() : u"\n"_qs + months.join(u",\n"_qs) + u"\n  "_qs) + u"],\n"_qs;
    out += u"  \"sales_by_store\": "_qs + recordsJson(data.salesByStore) + u",\n"_qs;
    out += u"  \"sales_by_seller\": "_qs + recordsJson(data.salesBySeller) + u",\n"_qs;
    out += u"  \"average_ticket\": ["_qs + tickets.join(u", "_qs) + u"],\n"_qs;
    out += u"  \"sales_by_payment_method\": "_qs + recordsJson(data.salesByPaymentMethod) + u"\n"_qs;
    out += u"}\n"_qs;
    return out;
}

QList<QPair<QString, QString>> reportCsv(const ReportData& data) {
    using namespace SalesTables;
    return {
        {u"header.csv"_qs, csv(header(data.header))},
        {u"products.csv"_qs, csv(products(data.products))},
        {u"monthly_variation.csv"_qs, csv(monthlyVariation(data.monthlyVariation))},
        {u"sales_by_store.csv"_qs, csv(records(data.salesByStore))},
        {u"sales_by_seller.csv"_qs, csv(records(data.salesBySeller))},
        {u"average_ticket.csv"_qs, csv(averageTicket(data.averageTicket))},
        {u"sales_by_payment_method.csv"_qs, csv(records(data.salesByPaymentMethod))},
    };
}
