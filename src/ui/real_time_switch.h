#pragma once

#include "sales/sales_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The real-time switch of the sales settings: the mode and its period must be in place before the
// sales controller reloads, and the controllers' own invokables do not wait for each other.
class RealTimeSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Sets the mode, and then, while `shownBy` is still visible, starts the sales controller's
    // refresh for its page.
    Q_INVOKABLE void apply(SalesController* sales, bool value, QObject* shownBy);

    static QCoro::Task<void> applyAndUpdate(QPointer<SalesController> sales, bool value,
                                            QPointer<QObject> shownBy);
};
