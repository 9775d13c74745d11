#pragma once

#include <QList>
#include <QPair>
#include <QVariantMap>

// One element of a sales answer: text keys to a number, a text or null.
using SalesRecords = QList<QVariantMap>;
// Month index (0 = January) to the month's total, in the order the charts draw the months.
using MonthlyTotals = QList<QPair<int, double>>;
