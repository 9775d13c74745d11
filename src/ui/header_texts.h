#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The texts of the dashboard header as QML reads them, written by the same code as every other screen.
class HeaderTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList salesHeaderSkeletonValues READ salesHeaderSkeletonValues CONSTANT)
public:
    using QObject::QObject;

    // The refresh button's hover text.
    Q_INVOKABLE static QString lastUpdate(const QDateTime& moment);
    static QVariantList salesHeaderSkeletonValues();
};
