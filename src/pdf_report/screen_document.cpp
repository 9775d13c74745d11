#include "pdf_report/screen_document.h"

#include "common/clock.h"
#include "dashboard/dashboards_controller.h"
#include "sales/sales_controller.h"
#include "session/acesso.h"
#include "session/preference_utils.h"

ReportDocument screenDocument(SalesController& sales) {
    ReportDocument d;
    ReportData& data = d.data;
    data.costs = Acesso::verificar(Acesso::DLC) ? Costs::shown : Costs::hidden;
    // A set without values is loading unless its fetch failed.
    const QVariantMap failures = sales.failures();
    auto take = [&](const QString& key, const auto& value, auto& into) {
        if (value)
            into = *value;
        else if (failures.contains(key))
            d.failures.insert(key, failures.value(key).toString());
        else
            d.loading << key;
    };
    take(QStringLiteral("header"), sales.headerValues(), data.header);
    take(QStringLiteral("sales_by_product"), sales.productsData(), data.products);
    take(QStringLiteral("monthly_variation"), sales.monthlyVariation(), data.monthlyVariation);
    take(QStringLiteral("sales_by_store"), sales.salesByStore(), data.salesByStore);
    take(QStringLiteral("sales_by_seller"), sales.salesBySeller(), data.salesBySeller);
    take(QStringLiteral("average_ticket"), sales.averageTicket(), data.averageTicket);
    data.averageTicketYear = sales.averageTicketYearValue();
    take(QStringLiteral("sales_by_payment_method"), sales.salesByPaymentMethod(), data.salesByPaymentMethod);
    // The builder colours the payment records in place; the table holds what the server sent.
    for (QVariantMap& record : data.salesByPaymentMethod)
        record.remove(QStringLiteral("color"));

    d.chartsOrder = sales.chartsOrder();
    d.productsTitle = sales.graficoProdutos().shownTo(data.costs == Costs::shown).titulo();
    d.database = PreferenceUtils::getString(Settings::empresa);
    d.madeAt = Clock::now().dateTime();
    if (DashboardsController* dashboards = sales.dashboardsController()) {
        const DashboardQuery shown = dashboards->query();
        data.begin = shown.begin;
        data.end = shown.end;
        data.store = shown.store;
        d.period = ReportTexts::period(shown.begin.dateTime(), shown.end.dateTime(),
                                       dashboards->usarConsultaEmTempoReal());
        d.store = QString::number(shown.store);
        if (dashboards->stores())
            for (const StoreEntry& entry : *dashboards->stores())
                if (entry.id == shown.store)
                    d.store += QStringLiteral(" - ") + entry.name;
        for (const DashboardEntry& entry : DashboardsController::dashboards())
            if (entry.key == dashboards->currentPage())
                d.dashboard = entry.name;
    }
    if (d.dashboard.isEmpty())
        d.dashboard = QStringLiteral("Vendas");
    return d;
}
