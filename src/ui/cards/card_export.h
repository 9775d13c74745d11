#pragma once

#include "dashboard/dashboard_query.h"
#include "sales/sales_table.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// What a card hands out of its data: the table view, the clipboard, a CSV or PNG file, and the file
// name to offer. The saves write through a temporary file and answer "" on success, else the line to
// show the user.
namespace CardExport {

// A table as the table view shows it: every cell as text, and each column's width in characters
// of its widest cell, the header's included.
struct TableView {
    QStringList headers;
    QList<QStringList> rows;
    QList<int> widths;
    // Each column's longest cell (by characters), which the view measures in its own font.
    QStringList longest;
};
TableView tableView(const SalesTable& table);
// Tab-separated with a header line, on the clipboard.
void copy(const SalesTable& table);
QString saveCsv(const SalesTable& table, const QUrl& file);
// A null picture fails, as a failed write does.
QString savePng(const QImage& picture, const QUrl& file);
// In the user's documents: the title and the period shown, "Vendas por Loja 01-10-2025 a 31-10-2025.csv".
QUrl suggestedFile(const QString& title, const QString& suffix, const std::optional<DashboardQuery>& shown);

} // namespace CardExport
