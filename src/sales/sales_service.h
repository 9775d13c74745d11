#pragma once

#include "common/micro_date_time.h"
#include "dashboard/header_value.h"
#include "sales/grafico_produtos.h"
#include "sales/sales_records.h"
#include "sales/wexo_web_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <utility>

class DashboardsController;

// The sales endpoints. Each operation reads the period and store from the dashboards controller when
// it is called, before its first wait; nothing is cached.
class SalesService : public WexoWebService {
public:
    static QCoro::Task<QList<HeaderValue>> values(const DashboardsController& dashboards);
    static QCoro::Task<SalesRecords> getSalesByPaymentMethod(const DashboardsController& dashboards);
    static QCoro::Task<QList<double>> getAverageTicket(const DashboardsController& dashboards);
    static QCoro::Task<SalesRecords> getSalesBySeller(const DashboardsController& dashboards);
    static QCoro::Task<SalesRecords> getSalesByStore(const DashboardsController& dashboards);
    // year 0: the last twelve months up to now.
    static QCoro::Task<MonthlyTotals> getMonthlyVariation(const DashboardsController& dashboards, int year);
    static QCoro::Task<SalesRecords> getProductsData(const DashboardsController& dashboards,
                                                     GraficoProdutos variant, bool optimized);

    // The year whose average tickets are asked for: the period's own year when older than last year.
    static int averageTicketYear(const MicroDateTime& begin, const MicroDateTime& now);
    // The local range of the monthly variation of `year` (0: the twelve months up to `now`).
    static std::pair<MicroDateTime, MicroDateTime> monthlyVariationRange(int year, const MicroDateTime& now);
};
