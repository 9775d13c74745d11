#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The chart titles of the order editor and its one edit, for QML.
class SalesChartsOrderBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SalesChartsOrder)
    QML_SINGLETON
public:
    using QObject::QObject;

    // The editor's title of the chart `key`; that of the products chart for a key that names none.
    Q_INVOKABLE static QString byName(const QString& key);
    // `keys` with the entry at `from` dropped into the gap before `to`, both counted in `keys` as it
    // is; `keys` itself when either lies outside it.
    Q_INVOKABLE static QStringList moved(const QStringList& keys, int from, int to);
};
