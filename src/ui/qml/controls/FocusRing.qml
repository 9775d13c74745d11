import QtQuick
import Wexo.Ui

// The keyboard-focus ring, in the theme's primary colour, for controls that draw no frame of their
// own; it fills its parent.
Rectangle {
    objectName: "focusRing"
    property bool shown: false
    anchors.fill: parent
    visible: shown
    radius: Theme.radius.extraSmall
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
}
