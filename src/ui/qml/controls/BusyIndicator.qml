import QtQuick
import Wexo.Ui

// Circular indeterminate progress, drawn on a canvas so it renders without a GPU. Plain Qt Quick, like
// the login's other controls (it turns while the session is looked up).
Item {
    id: control
    property bool running: true
    property color color: Theme.primary
    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Indicator

    Canvas {
        id: canvas
        anchors.fill: parent
        visible: control.running
        property real sweep: 0.75
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = Math.min(width, height) / 2 - 3;
            ctx.lineWidth = 4;
            ctx.lineCap = "round";
            ctx.strokeStyle = control.color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 2 * sweep);
            ctx.stroke();
        }
        RotationAnimator on rotation {
            running: control.running && control.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1000
        }
    }
}
