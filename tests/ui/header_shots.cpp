// The dashboard header at each size class, with figures and as bones, for scripts/screenshots.
#include "header_shots.h"

#include "common/screen.h"
#include "dashboard/skeleton_values.h"
#include "ui_harness.h"

#include <QQmlComponent>
#include <cstdio>

bool shootHeader(ReferenceServer& server, const QString& folder, const QString& scheme) {
    UiHarness ui(server);
    QQmlComponent page(&ui.engine());
    page.setData(R"(
import QtQuick
import Wexo.Ui
Rectangle {
    id: page
    property bool compact: false
    property var figures: []
    property var bones: []
    anchors.fill: parent
    color: Theme.background
    Column {
        width: parent.width
        spacing: 24
        DashboardHeader {
            width: parent.width
            compact: page.compact
            figures: page.figures
            filters: [
                ComboBox { model: ["0 - Todas"]; width: 180 },
                Item { width: 15; height: 1 },
                Button { text: "01/12/2026 a 15/12/2026"; flat: true }
            ]
            refreshCommand: RefreshCommand {}
            settingsCommand: SettingsCommand {}
            logoutCommand: LogoutCommand {}
            dashboardsController: QtObject {
                property string currentPage: "sales-dashboard"
                property var dashboards: [{ key: "sales-dashboard", name: "Vendas" }]
                function changePage(key) {}
            }
            salesController: QtObject {
                property bool updating: false
                property date lastUpdate: new Date(2026, 11, 15, 10, 5)
            }
        }
        DashboardHeader {
            width: parent.width
            compact: page.compact
            figures: page.bones
            loadingValues: true
            dashboardsController: QtObject {
                property string currentPage: "sales-dashboard"
                property var dashboards: [{ key: "sales-dashboard", name: "Vendas" }]
                function changePage(key) {}
            }
        }
    }
}
)",
                 QUrl());
    auto* item = qobject_cast<QQuickItem*>(page.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(page.errorString()));
        return false;
    }
    item->setParentItem(ui.window()->contentItem());
    item->setZ(500);
    auto figure = [](const QString& title, const QVariant& value, bool isMoney, const QString& suffix = {}) {
        return HeaderValue{title, value, u"Total do período"_qs, isMoney, suffix}.toVariantMap();
    };
    item->setProperty("figures",
                      QVariantList{figure(u"Venda"_qs, 29715042.12, true), figure(u"Custo"_qs, -12.5, true),
                                   figure(u"Lucro bruto acumulado do período"_qs, 1234567890.5, true),
                                   figure(u"Pedidos"_qs, 29715, false),
                                   figure(u"Ticket Médio"_qs, 1042.12, true),
                                   figure(u"Markup"_qs, 50.5, true, u"%"_qs)});
    item->setProperty("bones", toVariantList(salesHeaderSkeletonValues()));
    const std::pair<const char*, QSize> classes[] = {{"desktop", {1366, 400}},
                                                     {"desktopMedium", {1024, 400}},
                                                     {"tablet", {768, 400}},
                                                     {"phone", {390, 400}}};
    for (const auto& [name, size] : classes) {
        item->setProperty("compact", Screen::switchBy<bool>(size.width(), false, true, true));
        ui.window()->resize(size);
        ui.window()->show();
        if (!QTest::qWaitForWindowExposed(ui.window()))
            return false;
        QTest::qWait(400);
        const QString path = folder + QStringLiteral("/header-%1-%2.png").arg(QLatin1String(name), scheme);
        ui.window()->grabWindow().save(path);
        std::printf("%s\n", qPrintable(path));
        // Scrolled half way along, where both edges have more: both fades and both chevrons.
        if (QObject* line = item->findChild<QObject*>(QStringLiteral("headerLine"));
            line && !item->property("compact").toBool() &&
            line->property("contentWidth").toReal() > size.width()) {
            line->setProperty("contentX", (line->property("contentWidth").toReal() - size.width()) / 2);
            QTest::qWait(200);
            const QString scrolled =
                folder + QStringLiteral("/header-%1-scrolled-%2.png").arg(QLatin1String(name), scheme);
            ui.window()->grabWindow().save(scrolled);
            std::printf("%s\n", qPrintable(scrolled));
            line->setProperty("contentX", 0);
        }
    }
    delete item;
    return true;
}
