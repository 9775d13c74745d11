#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the date filter asks of C++ about a chosen period: the look-back limit, the moment a real-time
// period ends and where a range of days ends, by the program's clock (which tests fix).
class PeriodRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE bool accepts(const QDateTime& start) const;
    Q_INVOKABLE QString refusal() const;
    Q_INVOKABLE QDateTime now() const;
    // Where a period whose last day is `day` ends: the end of that day, or now when it is today.
    Q_INVOKABLE QDateTime lastMoment(const QDateTime& day) const;
};
