#pragma once

#include "sales/sales_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The real-time switch of the sales settings, for QML: the sales controller's refresh schedule sets
// the mode and then reloads the page (SalesRefresh::switchRealTime).
class RealTimeSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Sets the mode, and then, while `shownBy` is still visible, starts the sales controller's
    // refresh for its page.
    Q_INVOKABLE void apply(SalesController* sales, bool value, QObject* shownBy);
};
