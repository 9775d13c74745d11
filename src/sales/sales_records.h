#pragma once

#include <QList>
#include <QPair>
#include <QVariantMap>

// The elements of a sales answer, each text keys to a number, a text or null; legends have the same form.
using SalesRecords = QList<QVariantMap>;
// Month index (0 = January) to the month's total, in the order the charts draw the months.
using MonthlyTotals = QList<QPair<int, double>>;
