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
    // The drag handle with a gap above and below it.
    topPadding: 2 * Theme.spacing.medium + 4
    leftPadding: Theme.spacing.large
    rightPadding: Theme.spacing.large
    bottomPadding: Theme.spacing.large
    modal: true
    // A drawer's position only moves through its transitions: without them it stays off screen.
    enter: Transition { SmoothedAnimation { velocity: 5 } }
    exit: Transition { SmoothedAnimation { velocity: 5 } }

    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: Theme.radius.extraLarge
        Rectangle { // square the bottom corners
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spacing.medium
            width: 32
            height: 4
            radius: height / 2
            color: Theme.colors.onSurfaceVariant
            opacity: 0.4
        }
    }
    T.Overlay.modal: Rectangle { color: Theme.barrier }
}
