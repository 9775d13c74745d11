import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Material 3 common button: filled by default, a text button with `flat`.
T.Button {
    id: control
    property real fontSize: Theme.text.labelLarge.size

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: flat ? Theme.spacing.medium : Theme.spacing.extraLarge
    rightPadding: flat ? Theme.spacing.medium : Theme.spacing.extraLarge
    topPadding: 10
    bottomPadding: 10
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        text: control.text
        font.pixelSize: control.fontSize
        font.weight: Theme.text.labelLarge.weight
        font.letterSpacing: Theme.text.labelLarge.letterSpacing
        color: !control.enabled ? Qt.alpha(Theme.colors.onSurface, 0.38) : control.flat ? Theme.primary : Theme.colors.onPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: control.flat ? 48 : 64
        implicitHeight: 40
        radius: height / 2
        color: control.flat ? "transparent" : !control.enabled ? Qt.alpha(Theme.colors.onSurface, 0.12) : Theme.primary
        // State layer: hover 8 %, press 12 %, keyboard focus 12 %.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.flat ? Theme.primary : Theme.colors.onPrimary
            opacity: control.pressed || control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0
        }
    }
}
