import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Circular indeterminate progress, drawn on a canvas so it renders without a GPU.
T.BusyIndicator {
    id: control
    implicitWidth: 48
    implicitHeight: 48
    property color color: Theme.primary

    contentItem: Canvas {
        id: canvas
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
