import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Outlined text field whose label floats onto the border when the field has focus or text.
T.TextField {
    id: control
    property string label: ""
    readonly property bool floating: activeFocus || length > 0 || preeditText.length > 0

    implicitWidth: Math.max(200, contentWidth + leftPadding + rightPadding)
    implicitHeight: 56
    leftPadding: Theme.spacing.large
    rightPadding: Theme.spacing.large
    topPadding: Theme.spacing.large
    bottomPadding: Theme.spacing.large
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: Theme.text.bodyLarge.size
    color: Theme.colors.onSurface
    selectionColor: Qt.alpha(Theme.primary, 0.4)
    selectedTextColor: Theme.colors.onSurface
    placeholderTextColor: Theme.colors.onSurfaceVariant
    selectByMouse: true

    background: Item {
        implicitHeight: 56
        Rectangle {
            id: frame
            anchors.fill: parent
            radius: Theme.radius.extraSmall
            color: "transparent"
            border.width: control.activeFocus ? 2 : 1
            border.color: control.activeFocus ? Theme.primary : Theme.fieldBorder
        }
        // The gap in the border behind the floating label.
        Rectangle {
            visible: control.floating && control.label.length > 0
            x: floatingLabel.x - 4
            y: 0
            width: floatingLabel.width + 8
            height: 2
            color: control.gapColor
        }
    }
    // What lies behind the field, so the border gap matches it.
    property color gapColor: Theme.background

    Text {
        id: floatingLabel
        text: control.label
        x: Theme.spacing.large
        y: control.floating ? -height / 2 : (control.height - height) / 2
        font.pixelSize: control.floating ? Theme.text.bodySmall.size : Theme.text.bodyLarge.size
        color: control.activeFocus ? Theme.primary : Theme.colors.onSurfaceVariant
        Behavior on y { NumberAnimation { duration: 150 } }
        Behavior on font.pixelSize { NumberAnimation { duration: 150 } }
    }
}
