#include "ui/real_time_switch.h"

void RealTimeSwitch::apply(SalesController* sales, bool value, QObject* shownBy) {
    applyAndUpdate(sales, value, shownBy);
}

QCoro::Task<void> RealTimeSwitch::applyAndUpdate(QPointer<SalesController> sales, bool value,
                                                 QPointer<QObject> shownBy) {
    if (!sales || !sales->dashboardsController())
        co_return;
    co_await sales->dashboardsController()->alternarUsarConsultaEmTempoReal(value);
    if (!sales || !shownBy || !shownBy->property("visible").toBool())
        co_return;
    sales->updateNow(sales->context());
}
