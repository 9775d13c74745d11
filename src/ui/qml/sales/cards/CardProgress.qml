import QtQuick
import Wexo.Ui

// The thin bar under a card's title while its data is being fetched.
Item {
    id: root
    objectName: "cardProgress"
    property bool running: false
    property real gap: 0
    implicitHeight: running ? bar.implicitHeight + 2 * gap : 0
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Carregando"
    // It stays in the layout between loads, at no height; a screen reader would still hear it.
    Accessible.ignored: !running

    ProgressBar {
        id: bar
        visible: root.running
        y: root.gap
        width: root.width
        squareEnds: true
    }
}
