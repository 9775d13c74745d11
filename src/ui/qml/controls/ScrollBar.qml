import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

T.ScrollBar {
    id: control
    implicitWidth: 8
    implicitHeight: 8
    padding: 1
    visible: policy !== T.ScrollBar.AlwaysOff && size < 1.0
    contentItem: Rectangle {
        radius: width / 2
        color: Theme.colors.onSurfaceVariant
        opacity: control.active ? 0.6 : 0.0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
