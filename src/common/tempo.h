#pragma once

#include <QDateTime>
#include <QStringList>

// The fixed Brazilian date texts of the dashboards. Each reads the value's own fields, with no
// conversion between UTC and local time.
class Tempo {
public:
    static const QStringList& months();

    static QString day(const QDateTime& moment);
    static QString month(const QDateTime& moment);
    static QString year(const QDateTime& moment);
    static QString hour(const QDateTime& moment);
    static QString minute(const QDateTime& moment);
    static QString yearDay(const QDateTime& moment);    // 05/03/2024
    static QString dayHour(const QDateTime& moment);    // 09:07
    static QString dayAndHour(const QDateTime& moment); // 05/03/2024 09:07
};
