#include "dashboard/header_value.h"

#include "common/money.h"

QString HeaderValue::text() const {
    QString written = currencyText(value.toDouble(), isMoney ? 2 : 0, isMoney && suffix.isEmpty());
    if (!suffix.isEmpty())
        written += u' ' + suffix;
    return written;
}

QVariantMap HeaderValue::toVariantMap() const {
    return {{QStringLiteral("title"), title},     {QStringLiteral("value"), value},
            {QStringLiteral("text"), text()},     {QStringLiteral("tooltip"), tooltip},
            {QStringLiteral("isMoney"), isMoney}, {QStringLiteral("suffix"), suffix}};
}

QVariantList toVariantList(const QList<HeaderValue>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const HeaderValue& v : values)
        list.append(v.toVariantMap());
    return list;
}
