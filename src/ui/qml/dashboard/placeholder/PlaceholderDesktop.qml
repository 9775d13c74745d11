import QtQuick
import Wexo.Ui

// Wide desktops while the stores load: the header, and below it six cards as bones, one tall card a
// quarter wide on the left and, on the right, one card across the top third over two cards and a
// column of two (4:4:7).
Item {
    id: root
    objectName: "placeholderDesktop"
    property DashboardsController dashboardsController
    readonly property real gap: 10

    DashboardHeader {
        id: header
        x: 10
        y: 15
        width: root.width - 20
        dashboardsController: root.dashboardsController
        logoutCommand: LogoutCommand {
            onTriggered: Session.logOut()
        }
    }
    Skeleton {
        id: bones
        x: 10
        y: header.y + header.height + 15
        width: root.width - 20
        height: root.height - y - 15
        active: true

        Item {
            id: grid
            anchors.fill: parent
            readonly property real leftWidth: (width - root.gap) / 4
            readonly property real rightWidth: width - root.gap - leftWidth
            readonly property real topHeight: (height - root.gap) / 3

            PlaceholderCard {
                width: grid.leftWidth
                height: grid.height
            }
            PlaceholderCard {
                x: grid.leftWidth + root.gap
                width: grid.rightWidth
                height: grid.topHeight
            }
            PlaceholderRow {
                x: grid.leftWidth + root.gap
                y: grid.topHeight + root.gap
                width: grid.rightWidth
                height: grid.height - y
                flexes: [4, 4, 7]
                stackedInLast: 2
            }
        }
    }
}
