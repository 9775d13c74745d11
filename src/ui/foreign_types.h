#pragma once

// Controllers of the layers below, which know nothing of QML, as the screens see them.
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"

#include <QtQml/qqml.h>

struct DashboardsControllerForeign {
    Q_GADGET
    QML_FOREIGN(DashboardsController)
    QML_NAMED_ELEMENT(DashboardsController)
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
