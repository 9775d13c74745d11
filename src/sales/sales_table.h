#pragma once

#include "dashboard/header_value.h"
#include "sales/sales_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One sales data set as a table: the column names and, per record, its cells in column order. The
// report's files, the cards' table view and the copied text are all built from this one shape.
struct SalesTable {
    QStringList headers;
    QList<QVariantList> rows;
};

// Whether the reader of a table holds the costs right. Without it the builders leave out every cost,
// profit and markup column and key figure, whatever the server sent.
enum class Costs { hidden, shown };

namespace SalesTables {
SalesTable header(const QList<HeaderValue>& values, Costs costs);
// descricao, vendas, lucro, custo, quantidade first, then any other key.
SalesTable products(const SalesRecords& records, Costs costs);
// month counted from 1.
SalesTable monthlyVariation(const MonthlyTotals& totals);
SalesTable averageTicket(const QList<double>& tickets);
// The `leading` columns, then every other key in the order the records first show it.
SalesTable records(const SalesRecords& records, Costs costs, QStringList leading = {});

// A record key that carries a cost or a profit in the sales answers.
bool isCostKey(const QString& key);
// A cell holding a number (of any integer or floating type), rather than a text.
bool isNumber(const QVariant& value);

// A cell as text: nothing for null or a non-finite number, "." as the decimal point.
QString cellText(const QVariant& value);
// RFC 4180: comma-separated, fields with a comma, quote or line break quoted, CRLF line ends.
QString csv(const SalesTable& table);
// For pasting into a spreadsheet: tab-separated, LF line ends; a tab or line break inside a cell
// becomes a space, since a spreadsheet would read it as a new cell or row.
QString tabSeparated(const SalesTable& table);
// In both, a text cell that a spreadsheet would take for a formula (one that begins with "=", "+",
// "-", "@", a tab or a carriage return) gets a "'" in front, which makes it text there; numbers
// are written as numbers.
} // namespace SalesTables
