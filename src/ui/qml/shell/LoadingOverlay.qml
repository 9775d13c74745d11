import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Draws the shared overlay: three bouncing dots while busy, or an error or information notice. It is a
// popup stacked above every other one, so a dialog is covered and out of reach as much as a page:
// while it shows it takes every pointer event, wheel turn and key, and tapping does not close it. The
// window behind is not dimmed. When it leaves, the keyboard focus goes back where it was.
T.Popup {
    id: host
    objectName: "loadingOverlay"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    // Above any popup, whenever it was opened.
    z: 1000
    modal: true
    dim: false
    focus: true
    closePolicy: T.Popup.NoAutoClose
    visible: Loading.shown

    readonly property int indicatorSize: Theme.loading.indicatorSize
    // Whoever had the keyboard when the overlay came up; null once it is gone.
    property Item focusBefore: null

    onAboutToShow: focusBefore = surface.Window.activeFocusItem
    onClosed: {
        const before = focusBefore;
        focusBefore = null;
        if (before && before.visible && before.enabled)
            before.forceActiveFocus(Qt.PopupFocusReason);
    }

    background: null

    // One of the three dots; each starts its bounce a little after the one before.
    component Dot: Rectangle {
        id: dot
        property int order: 0
        width: Theme.loading.indicatorSize / 4
        height: width
        radius: width / 2
        color: Theme.loading.content
        SequentialAnimation on y {
            running: dot.visible
            loops: Animation.Infinite
            PauseAnimation { duration: dot.order * 120 }
            NumberAnimation { from: 0; to: -dot.height; duration: 300; easing.type: Easing.OutQuad }
            NumberAnimation { from: -dot.height; to: 0; duration: 300; easing.type: Easing.InQuad }
            PauseAnimation { duration: (2 - dot.order) * 120 }
        }
    }

    Item {
        id: surface
        anchors.fill: parent
        focus: true
        // Keys go nowhere while the overlay is up, shortcuts (a dialog's Esc) included.
        Keys.onShortcutOverride: event => event.accepted = true
        Keys.onPressed: event => event.accepted = true
        Keys.onReleased: event => event.accepted = true

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            id: box
            objectName: "loadingBox"
            anchors.centerIn: parent
            radius: Theme.loading.radius
            color: Theme.loading.box
            width: Loading.mode === "busy" ? host.indicatorSize + 40 : Math.min(host.width - 48, Math.max(120, notice.implicitWidth + 40))
            height: Loading.mode === "busy" ? host.indicatorSize + 40 : notice.implicitHeight + 32

            Row {
                id: dots
                visible: Loading.mode === "busy"
                anchors.centerIn: parent
                spacing: host.indicatorSize / 9
                Dot { order: 0 }
                Dot { order: 1 }
                Dot { order: 2 }
            }

            Column {
                id: notice
                visible: Loading.mode === "error" || Loading.mode === "info"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, host.width - 88)
                spacing: Theme.spacing.small
                Accessible.role: Accessible.AlertMessage
                Accessible.name: Loading.message
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Loading.mode === "error" ? Theme.iconError : Theme.iconInfo
                    font.family: Theme.iconFont
                    font.pixelSize: host.indicatorSize * 0.8
                    color: Theme.loading.content
                    Accessible.ignored: true
                }
                Text {
                    objectName: "overlayMessage"
                    width: Math.min(implicitWidth, host.width - 88)
                    text: Loading.message
                    textFormat: Text.PlainText
                    color: Theme.loading.content
                    font.pixelSize: Theme.text.bodyMedium.size
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
