#pragma once

#include "common/micro_date_time.h"
#include "dashboard/dashboard_query.h"
#include "dashboard/header_value.h"
#include "dashboard/wexo_web_service.h"
#include "sales/grafico_produtos.h"
#include "sales/sales_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <utility>

// The sales endpoints, each asking for the period and store of the query it is given; nothing is
// cached.
class SalesService : public WexoWebService {
public:
    static QCoro::Task<QList<HeaderValue>> values(DashboardQuery query);
    static QCoro::Task<SalesRecords> getSalesByPaymentMethod(DashboardQuery query);
    static QCoro::Task<QList<double>> getAverageTicket(DashboardQuery query);
    // The tickets of a year already chosen by averageTicketYear.
    static QCoro::Task<QList<double>> getAverageTicket(DashboardQuery query, int year);
    static QCoro::Task<SalesRecords> getSalesBySeller(DashboardQuery query);
    static QCoro::Task<SalesRecords> getSalesByStore(DashboardQuery query);
    // year 0: the last twelve months up to now.
    static QCoro::Task<MonthlyTotals> getMonthlyVariation(DashboardQuery query, int year);
    // A variant not offered to the user is asked for as the one shown in its place (shownTo).
    static QCoro::Task<SalesRecords> getProductsData(DashboardQuery query, GraficoProdutos variant,
                                                     bool optimized);

    // The year whose average tickets are asked for: the period's own year when older than last year.
    static int averageTicketYear(const MicroDateTime& begin, const MicroDateTime& now);
    // The local range of the monthly variation of `year` (0: the twelve months up to `now`).
    static std::pair<MicroDateTime, MicroDateTime> monthlyVariationRange(int year, const MicroDateTime& now);
};
