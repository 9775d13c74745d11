#pragma once

#include "dashboard/dashboards_controller.h"
#include "sales/sales_controller.h"

#include <QObject>
#include <QtQml/qqml.h>

// The controllers a page creates on first use and that live as long as the object they are given
// as parent. QML cannot call their constructors, which need the dashboards controller.
class ControllerFactory : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Controllers)
    QML_SINGLETON
public:
    Q_INVOKABLE SalesController* createSales(DashboardsController* dashboards, QObject* parent) const {
        return dashboards && parent ? new SalesController(dashboards, parent) : nullptr;
    }
};

struct SalesControllerForeign {
    Q_GADGET
    QML_FOREIGN(SalesController)
    QML_NAMED_ELEMENT(SalesController)
    QML_UNCREATABLE("made by Controllers.createSales")
};
