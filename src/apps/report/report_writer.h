#pragma once

#include "common/micro_date_time.h"
#include "dashboard/header_value.h"
#include "sales/sales_service.h"
#include "sales/sales_table.h"

#include <QList>
#include <QPair>
#include <QString>

// The seven data sets of one period and store, as the dashboard loaded them.
struct ReportData {
    MicroDateTime begin;
    MicroDateTime end;
    int store = 0;
    QList<HeaderValue> header;
    SalesRecords products;
    MonthlyTotals monthlyVariation;
    SalesRecords salesByStore;
    SalesRecords salesBySeller;
    QList<double> averageTicket;
    SalesRecords salesByPaymentMethod;
    // The costs right of the signed-in user: without it no cost or profit is written.
    Costs costs = Costs::hidden;
};

// Local ISO-8601 with the zone's offset: "2024-10-17T14:23:45.123456-03:00".
QString isoText(const MicroDateTime& moment);

// One JSON object, keys in a fixed order, ending with a line break. Its lists of records are the
// same tables as the CSV files, one object per row.
QString reportJson(const ReportData& data);

// File name ("header.csv", …) and its text, one per data set: RFC 4180, comma-separated, "." as the
// decimal point, a header line first.
QList<QPair<QString, QString>> reportCsv(const ReportData& data);
