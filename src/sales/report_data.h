#pragma once

#include "common/micro_date_time.h"
#include "dashboard/header_value.h"
#include "sales/sales_records.h"
#include "sales/sales_table.h"

#include <QList>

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
    // The year of those tickets; 0 when unknown.
    int averageTicketYear = 0;
    SalesRecords salesByPaymentMethod;
    // The costs right of the signed-in user: without it no cost or profit is written.
    Costs costs = Costs::hidden;
};
