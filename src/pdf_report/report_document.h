#pragma once

#include "sales/report_data.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

// Everything the PDF report shows: the data sets as the screen holds them and the texts of its
// heading. Plain values, so it can be handed to another thread.
struct ReportDocument {
    ReportData data;
    QString dashboard;       // the dashboard's name, "Vendas"
    QString database;        // the company database
    QString store;           // the store as the selector shows it, "Todas" or "1 - Centro"
    QString period;          // as the date filter shows it, "De 01/10/2025 a 31/10/2025"
    QStringList chartsOrder; // the chart keys in the user's order; missing ones follow in the default order
    QString productsTitle;   // the products card's title, which names its variant
    QDateTime madeAt;
    // The data sets without values, by key ("header", "sales_by_product", …): still loading, or the
    // line the card shows for its failure. Such a set is written as that text, never left out.
    QStringList loading;
    QMap<QString, QString> failures;

    bool missing(const QString& key) const { return loading.contains(key) || failures.contains(key); }
};

namespace ReportTexts {
// What a data set still loading says in the report.
QString loading();
// The line "Página 2 de 4".
QString pageLine(int page, int pages);
// "De 01/10/2025 a 31/10/2025", or "Desde 05/03/2024 09:07" in real-time mode, as the date filter.
QString period(const QDateTime& begin, const QDateTime& end, bool realTime);
// "vendas-loja-1-2026-12-01-a-2026-12-15.pdf"; store 0 is "todas-as-lojas".
QString fileName(int store, const QDate& begin, const QDate& end);
// The card titles by chart key, as the cards show them; the average ticket's names its year when known.
QString cardTitle(const QString& key, const QString& productsTitle, int averageTicketYear = 0);
} // namespace ReportTexts
