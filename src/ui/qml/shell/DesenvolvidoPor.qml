import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// The footer strip with the maker's label.
Rectangle {
    id: strip
    implicitHeight: 24
    color: Theme.primary
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.small
        anchors.rightMargin: Theme.spacing.small
        Text {
            text: Theme.iconGlobe
            font.family: Theme.iconFont
            font.pixelSize: 13
            color: Theme.colors.onPrimary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Desenvolvido por Wexo Sistemas"
            font.family: "Oxygen"
            font.pixelSize: 11
            color: Theme.colors.onPrimary
        }
        Item { width: 0; height: 0 }
    }
}
