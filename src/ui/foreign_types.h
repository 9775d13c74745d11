#pragma once

// Controllers of the layers below, which know nothing of QML, as the screens see them.
#include "dashboard/dashboards_controller.h"
#include "dashboard/page_handle.h"
#include "dashboard/passing_messages.h"
#include "dashboard/store_list_model.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

struct DashboardsControllerForeign {
    Q_GADGET
    QML_FOREIGN(DashboardsController)
    QML_NAMED_ELEMENT(DashboardsController)
};

struct StoreListModelForeign {
    Q_GADGET
    QML_FOREIGN(StoreListModel)
    QML_NAMED_ELEMENT(StoreListModel)
    QML_UNCREATABLE("owned by the dashboards controller")
};

struct PassingMessagesForeign {
    Q_GADGET
    QML_FOREIGN(PassingMessages)
    QML_NAMED_ELEMENT(PassingMessages)
    QML_UNCREATABLE("owned by the dashboards controller")
};

// The window-wide passing messages, which outlive the signed-in pages.
struct WindowMessagesForeign {
    Q_GADGET
    QML_FOREIGN(PassingMessages)
    QML_NAMED_ELEMENT(WindowMessages)
    QML_SINGLETON
public:
    static PassingMessages* create(QQmlEngine*, QJSEngine*) {
        PassingMessages* messages = &PassingMessages::window();
        QQmlEngine::setObjectOwnership(messages, QQmlEngine::CppOwnership);
        return messages;
    }
};

// Held by a page while it is on screen, so messages and timers for a closed page are dropped.
struct PageHandleForeign {
    Q_GADGET
    QML_FOREIGN(PageHandle)
    QML_NAMED_ELEMENT(PageHandle)
};

// The chart items, which the cards fill through their feeds.
#include "charts/items/chart_items.h"

struct ChartItemForeign {
    Q_GADGET
    QML_FOREIGN(charts::ChartItem)
    QML_ANONYMOUS
};

struct PieChartItemForeign {
    Q_GADGET
    QML_FOREIGN(charts::PieChartItem)
    QML_NAMED_ELEMENT(PieChartItem)
};

struct LineChartItemForeign {
    Q_GADGET
    QML_FOREIGN(charts::LineChartItem)
    QML_NAMED_ELEMENT(LineChartItem)
};

struct StackedChartsItemForeign {
    Q_GADGET
    QML_FOREIGN(charts::StackedChartsItem)
    QML_NAMED_ELEMENT(StackedChartsItem)
};

struct ProductsChartItemForeign {
    Q_GADGET
    QML_FOREIGN(charts::ProductsChartItem)
    QML_NAMED_ELEMENT(ProductsChartItem)
};
