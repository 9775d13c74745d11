import QtQuick
import Wexo.Ui

// Outlined text field whose label floats onto the border when the field has focus or text. A plain
// TextInput rather than a control template, like the login's other controls; screen readers know it
// by its label.
TextInput {
    id: control
    property string label: ""
    property string placeholderText: ""
    property color placeholderTextColor: Theme.colors.onSurfaceVariant
    // What lies behind the field, so the border gap matches it.
    property color gapColor: Theme.background
    // The text is refused: border and label in the error colour.
    property bool error: false
    readonly property bool floating: activeFocus || length > 0 || preeditText.length > 0

    leftPadding: Theme.spacing.large
    rightPadding: Theme.spacing.large
    // 56 high, the text line centred.
    topPadding: (56 - contentHeight) / 2
    bottomPadding: (56 - contentHeight) / 2
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: Theme.text.bodyLarge.size
    color: Theme.colors.onSurface
    selectionColor: Qt.alpha(Theme.primary, 0.4)
    selectedTextColor: Theme.colors.onSurface
    selectByMouse: true
    activeFocusOnTab: true
    Accessible.name: label

    Rectangle {
        id: frame
        z: -1
        anchors.fill: parent
        radius: Theme.radius.extraSmall
        color: "transparent"
        border.width: control.activeFocus ? 2 : 1
        border.color: control.error ? Theme.error : control.activeFocus ? Theme.primary : Theme.fieldBorder
    }
    // The gap in the border behind the floating label.
    Rectangle {
        z: -1
        visible: control.floating && control.label.length > 0
        x: floatingLabel.x - 4
        y: 0
        width: floatingLabel.width + 8
        height: 2
        color: control.gapColor
    }
    Text {
        id: floatingLabel
        text: control.label
        textFormat: Text.PlainText
        x: Theme.spacing.large
        y: control.floating ? -height / 2 : (control.height - height) / 2
        font.pixelSize: control.floating ? Theme.text.bodySmall.size : Theme.text.bodyLarge.size
        color: control.error ? Theme.error : control.activeFocus ? Theme.primary : Theme.colors.onSurfaceVariant
        Accessible.ignored: true
        Behavior on y { NumberAnimation { duration: 150 } }
        Behavior on font.pixelSize { NumberAnimation { duration: 150 } }
    }
    Text {
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        verticalAlignment: Text.AlignVCenter
        visible: control.length === 0 && control.preeditText.length === 0 && control.placeholderText.length > 0
        text: control.placeholderText
        textFormat: Text.PlainText
        color: control.placeholderTextColor
        font: control.font
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
