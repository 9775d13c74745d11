import QtQuick
import Wexo.Ui

// Medium desktops while the stores load: the header, then three rows of two cards as bones.
Flickable {
    id: root
    objectName: "placeholderDesktopMedium"
    property DashboardsController dashboardsController

    contentHeight: column.implicitHeight + 30
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true

    // As on the page it stands in for.
    ScrollEdges {
        flickable: root
        buttons: true
    }

    Column {
        id: column
        x: 10
        y: 15
        width: root.width - 20
        spacing: 10
        DashboardHeader {
            width: parent.width
            dashboardsController: root.dashboardsController
            logoutCommand: LogoutCommand {
                onTriggered: Session.logOut()
            }
        }
        Skeleton {
            width: parent.width
            active: true
            Column {
                width: parent.width
                spacing: 10
                PlaceholderRow {
                    width: parent.width
                    height: 600
                    flexes: [2, 1]
                }
                PlaceholderRow {
                    width: parent.width
                    height: 500
                    flexes: [1, 2]
                }
                PlaceholderRow {
                    width: parent.width
                    height: 350
                    flexes: [1, 1]
                }
            }
        }
    }
}
