import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Linear progress; indeterminate, a segment slides along the track.
T.ProgressBar {
    id: control
    implicitWidth: 200
    implicitHeight: 4
    indeterminate: true
    // Square ends for the track and the segment, as under a card's title.
    property bool squareEnds: false

    background: Rectangle {
        color: Theme.secondaryContainer
        radius: control.squareEnds ? 0 : height / 2
    }
    contentItem: Item {
        clip: true
        Rectangle {
            id: bar
            height: parent.height
            radius: control.squareEnds ? 0 : height / 2
            color: Theme.primary
            width: control.indeterminate ? parent.width * 0.4 : parent.width * control.position
            NumberAnimation on x {
                running: control.indeterminate && control.visible
                loops: Animation.Infinite
                from: -bar.width
                to: control.width
                duration: 1400
                // Back at the start, so a determinate bar grows from the left again.
                onStopped: bar.x = 0
            }
        }
    }
}
