import QtQuick
import Wexo.Ui

// Material 3 modal time picker, 24 hours, on a dial or by typing. By keyboard: Tab to the hours or the
// minutes, arrows to step them, Enter to confirm, Esc to cancel. Only a confirmed time is handed out,
// through picked(); a cancel hands out nothing but canceled().
Dialog {
    id: picker
    property int hour: 0
    property int minute: 0
    property bool choosingMinute: false
    property bool typing: false
    property bool confirmed: false
    property string error: ""

    signal picked(int hour, int minute)
    signal canceled()

    width: Math.min(328, (parent ? parent.width : 328) - 32)
    // The style's dialog leaves the header and footer out of its height.
    implicitHeight: contentHeight + topPadding + bottomPadding
                    + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                    + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0)
    padding: 0
    topPadding: 16
    bottomPadding: 8

    function openAt(h, m) {
        hour = h;
        minute = m;
        choosingMinute = false;
        typing = false;
        confirmed = false;
        error = "";
        open();
        hourBox.forceActiveFocus();
    }

    function readTyped() {
        const valid = (text, count) => /^\s*\d{1,2}\s*$/.test(text) && Number(text) < count;
        if (!valid(hourField.text, 24) || !valid(minuteField.text, 60))
            return "Insira um horário válido";
        hour = Number(hourField.text);
        minute = Number(minuteField.text);
        return "";
    }

    function confirm() {
        if (typing) {
            error = readTyped();
            if (error.length > 0)
                return;
        }
        confirmed = true;
        close();
        picked(hour, minute);
    }

    function toggleMode() {
        if (typing) {
            readTyped(); // a valid typed time carries over to the dial
            typing = false;
            error = "";
            hourBox.forceActiveFocus();
        } else {
            hourField.text = hourBox.shown;
            minuteField.text = minuteBox.shown;
            typing = true;
            hourField.forceActiveFocus();
            hourField.selectAll();
        }
    }

    onClosed: if (!confirmed) canceled()

    header: Text {
        leftPadding: 24
        topPadding: 8
        bottomPadding: 8
        text: picker.typing ? "Digite o horário" : "Selecionar horário"
        color: Theme.colors.onSurfaceVariant
        font.pixelSize: Theme.text.labelMedium.size
        font.weight: Theme.text.labelMedium.weight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: Column {
        spacing: 24
        topPadding: 12
        bottomPadding: 12

        Row {
            visible: !picker.typing
            anchors.horizontalCenter: parent.horizontalCenter
            TimeBox {
                id: hourBox
                objectName: "hourBox"
                what: "Hora"
                count: 24
                value: picker.hour
                selected: !picker.choosingMinute
                onStepped: (v) => picker.hour = v
                onClicked: picker.choosingMinute = false
                onActiveFocusChanged: if (activeFocus) picker.choosingMinute = false
                onConfirm: picker.confirm()
            }
            Text {
                width: 24
                height: hourBox.height
                text: ":"
                font.pixelSize: 57
                color: Theme.colors.onSurface
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            TimeBox {
                id: minuteBox
                objectName: "minuteBox"
                what: "Minuto"
                count: 60
                value: picker.minute
                selected: picker.choosingMinute
                onStepped: (v) => picker.minute = v
                onClicked: picker.choosingMinute = true
                onActiveFocusChanged: if (activeFocus) picker.choosingMinute = true
                onConfirm: picker.confirm()
            }
        }

        TimeDial {
            objectName: "timeDial"
            visible: !picker.typing
            anchors.horizontalCenter: parent.horizontalCenter
            minutes: picker.choosingMinute
            value: minutes ? picker.minute : picker.hour
            onMoved: (v) => {
                if (minutes)
                    picker.minute = v;
                else
                    picker.hour = v;
            }
            // As on Material's dial, letting go of the hour moves on to the minutes.
            onReleased: if (!minutes) minuteBox.forceActiveFocus()
        }

        Column {
            visible: picker.typing
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Row {
                spacing: 24
                TextField {
                    id: hourField
                    objectName: "hourField"
                    width: 120
                    label: "Hora"
                    gapColor: Theme.surfaceContainerHigh
                    inputMethodHints: Qt.ImhDigitsOnly
                    maximumLength: 2
                    Accessible.name: label
                    Keys.onReturnPressed: picker.confirm()
                    Keys.onEnterPressed: picker.confirm()
                }
                TextField {
                    id: minuteField
                    objectName: "minuteField"
                    width: 120
                    label: "Minuto"
                    gapColor: Theme.surfaceContainerHigh
                    inputMethodHints: Qt.ImhDigitsOnly
                    maximumLength: 2
                    Accessible.name: label
                    Keys.onReturnPressed: picker.confirm()
                    Keys.onEnterPressed: picker.confirm()
                }
            }
            Text {
                objectName: "typedError"
                visible: picker.error.length > 0
                text: picker.error
                color: Theme.error
                font.pixelSize: Theme.text.bodySmall.size
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    footer: Item {
        implicitHeight: 56
        IconButton {
            objectName: "modeButton"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: picker.typing ? "\ue192" /* schedule */ : "\ue312" /* keyboard */
            hoverText: picker.typing ? "Mudar para o modo de seletor de mostrador"
                                     : "Mudar para o modo de entrada de texto"
            onClicked: picker.toggleMode()
        }
        DialogActions {
            anchors.fill: parent
            onCancel: picker.close()
            onConfirm: picker.confirm()
        }
    }
}
