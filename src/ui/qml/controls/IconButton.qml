import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Round button showing one glyph of the icon font. Its hover text is what a screen reader says.
T.AbstractButton {
    id: control
    property string glyph
    property real size: 24
    property string hoverText
    // The glyph's colour where the button stands on something other than the surface.
    property color tint: Theme.colors.onSurfaceVariant
    // The drawn glyph, for callers that animate it.
    readonly property Item glyphItem: glyphText

    implicitWidth: size + 2 * padding
    implicitHeight: size + 2 * padding
    padding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: hoverText
    Accessible.description: hoverText
    Accessible.onPressAction: control.clicked()
    // Space is handled by the template.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Text {
        id: glyphText
        text: control.glyph
        font.family: Theme.iconFont
        font.pixelSize: control.size
        color: control.enabled ? control.tint : Qt.alpha(Theme.colors.onSurface, 0.38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: width / 2
        // State layer: hover 8 %, press 12 %; a ring while focused from the keyboard.
        color: Qt.alpha(control.tint, control.pressed ? 0.12 : control.hovered && control.enabled ? 0.08 : 0)
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.primary
    }

    HoverToolTip {
        shown: control.hovered
        text: control.hoverText
    }
}
