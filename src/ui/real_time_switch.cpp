#include "ui/real_time_switch.h"

void RealTimeSwitch::apply(SalesController* sales, bool value, QObject* shownBy) {
    if (sales)
        sales->switchRealTime(value, shownBy);
}
