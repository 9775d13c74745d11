#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One key figure of a dashboard header.
struct HeaderValue {
    QString title;
    // A whole (qlonglong) or fractional (double) number, as the server sent it.
    QVariant value;
    QString tooltip;
    bool isMoney = false;
    QString suffix;

    // The tile's text: two decimals and the currency symbol for money without a suffix, then the suffix.
    QString text() const;
    // title, value, text, tooltip, isMoney, suffix: what the header draws.
    QVariantMap toVariantMap() const;

    friend bool operator==(const HeaderValue&, const HeaderValue&) = default;
};

QVariantList toVariantList(const QList<HeaderValue>& values);
