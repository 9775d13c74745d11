#pragma once

#include "sales/charts/sales_chart_data.h"

// Fixed, realistic answers of the sales endpoints, for looking at the charts.
namespace gallery {

charts::SalesRecords paymentMethods();
QList<double> averageTickets();
charts::SalesRecords sellers(int count);
charts::SalesRecords stores();
charts::MonthlyTotals monthlyTotals();
charts::SalesRecords products();
charts::SalesRecords productsWithLoss();
charts::SalesRecords manyProducts(int count);
charts::SalesRecords productsWithoutDescription();

} // namespace gallery
