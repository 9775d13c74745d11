import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Material 3 standard icon button of the pickers: a 40 × 40 target with a state layer; its hover text
// is what a screen reader names it by.
T.Button {
    id: control
    property string glyph
    property string hint

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: hint
    Accessible.description: hint
    Accessible.onPressAction: clicked()

    contentItem: Text {
        text: control.glyph
        font.family: Theme.iconFont
        font.pixelSize: 24
        color: control.enabled ? Theme.colors.onSurfaceVariant : Qt.alpha(Theme.colors.onSurface, 0.38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.colors.onSurfaceVariant
        opacity: control.pressed || control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0
    }
    ToolTip {
        visible: control.hovered && control.hint.length > 0
        text: control.hint
    }
}
