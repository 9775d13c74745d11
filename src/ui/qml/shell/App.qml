import QtQuick
import Wexo.Ui

// The home page after sign-in: the placeholder look for everything below it, and the one dashboards
// controller, created the first time the main page asks for it and gone with this page at sign-out.
Item {
    id: app
    objectName: "app"
    property Component mainPage: dashboards
    // The linter of Qt 6.4 does not see the document's ids inside a component; `pragma ComponentBehavior:
    // Bound` would let it, but Qt 6.4's Loader then refuses to make the component.

    // qmllint disable unqualified
    Component {
        id: dashboards
        DashboardsMainPage {
            controller: app.dashboardsController()
        }
    }
    // qmllint enable unqualified

    // Grey shimmering bones while data loads: a gradient base, highlight, base sliding from -0.5 to
    // 1.5 of its travel every 2 s; text bars round by 20 % of the line height; boxes in grey 200 or
    // grey 900 by the theme.
    readonly property var skeleton: ({
        base: Theme.colors.skeletonBase,
        highlight: Theme.colors.skeletonHighlight,
        box: Theme.skeletonBox,
        stops: [0.1, 0.3, 0.4],
        begin: Qt.point(-1.0, -0.3),
        end: Qt.point(1.0, 0.3),
        periodMs: 2000,
        textRadiusFactor: 0.2
    })

    // A plain holder, so asking from a binding does not make the binding depend on its own answer.
    readonly property var created: ({})
    function dashboardsController() {
        if (!created.controller) {
            created.controller = controllerFactory.createObject(app);
            messageBar.messages = created.controller.messages;
        }
        return created.controller;
    }
    Component {
        id: controllerFactory
        DashboardsController {}
    }

    Loader {
        anchors.fill: parent
        sourceComponent: app.mainPage
    }

    // The dashboards' passing messages, above the pages.
    MessageBar {
        id: messageBar
        objectName: "messageBar"
    }
}
