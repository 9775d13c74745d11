import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// Phones and tablets while the stores load: the "Vendas" bar with its logout button, and below it
// the header and three cards, all as bones.
ColumnLayout {
    id: layout
    objectName: "placeholderCompact"
    // Ends the session through the dashboards controller, which says how it went.
    signal logout()
    spacing: 0

    TopBar {
        Layout.fillWidth: true
        title: "Vendas"
        onLogout: layout.logout()
    }

    Flickable {
        id: column
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentHeight: bones.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        // As on the page it stands in for.
        ScrollEdges {
            flickable: column
            buttons: true
        }
        Skeleton {
            id: bones
            width: parent.width
            active: true
            Column {
                width: parent.width
                spacing: 10
                DashboardHeader {
                    width: parent.width
                    compact: true
                    figures: HeaderTexts.salesHeaderSkeletonValues
                    loadingValues: true
                }
                Repeater {
                    model: 3
                    PlaceholderCard {
                        width: parent.width
                        height: cardHeight
                    }
                }
            }
        }
    }
}
