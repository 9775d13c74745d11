import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Modal bottom sheet: rises from the bottom edge with a drag handle; the barrier is black at 12 %.
T.Drawer {
    id: control
    parent: T.Overlay.overlay
    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    implicitHeight: contentHeight + topPadding + bottomPadding
    topPadding: 28
    leftPadding: 16
    rightPadding: 16
    bottomPadding: 16
    modal: true

    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: 28
        Rectangle { // square the bottom corners
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 32
            height: 4
            radius: 2
            color: Theme.colors.onSurfaceVariant
            opacity: 0.4
        }
    }
    T.Overlay.modal: Rectangle { color: Theme.barrier }
}
