import QtQuick
import Wexo.Ui

// One line of text that fades out at the end instead of being cut or elided, over `fadeColor`.
Text {
    id: label
    property color fadeColor: Theme.surface
    textFormat: Text.PlainText
    maximumLineCount: 1
    wrapMode: Text.NoWrap
    clip: true

    Rectangle {
        objectName: "fade"
        visible: label.contentWidth > label.width
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.min(label.width, 24)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.alpha(label.fadeColor, 0) }
            GradientStop { position: 1; color: label.fadeColor }
        }
    }
}
