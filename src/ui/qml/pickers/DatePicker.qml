import QtQuick
import Wexo.Ui
import "calendar.js" as Calendar

// Material 3 modal date picker, of one day or (with `range`) of a period, on a month grid or by typing
// dd/mm/aaaa. Only the choice confirmed with "OK" is handed out, through picked(); a cancel (the
// button, Esc) hands out nothing.
Dialog {
    id: picker
    property bool range: false
    property date minDate: Calendar.day(1900, 0, 1)
    property date maxDate: Calendar.day(2100, 0, 1)
    property bool typing: false
    // The choice being made: the day, or the range's two ends (the end null while only the start is
    // chosen).
    property var first: null
    property var last: null
    property string error: ""

    // `start` and `end` are the first instants of the chosen days; the same day twice without `range`.
    signal picked(date start, date end)
    signal canceled()

    width: Math.min(360, (parent ? parent.width : 360) - 32)
    // The style's dialog leaves the header and footer out of its height.
    implicitHeight: contentHeight + topPadding + bottomPadding
                    + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                    + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0)
    padding: 0
    topPadding: 16
    bottomPadding: 8

    // Opens on the given day or period; the grid shows the month of its first day.
    function openAt(start, end) {
        first = Calendar.clamp(Calendar.startOf(start), minDate, maxDate);
        last = range ? Calendar.clamp(Calendar.startOf(end || start), minDate, maxDate) : null;
        if (last && Calendar.key(last) < Calendar.key(first))
            last = first;
        calendar.focusDate = first;
        typing = false;
        error = "";
        confirmed = false;
        open();
        calendar.forceActiveFocus();
    }

    // Enter on a day: without `range` the day; with it, first the start, then the end (a day before
    // the start starts again from it).
    function choose(day) {
        if (!range) {
            first = day;
        } else if (!first || last || Calendar.key(day) < Calendar.key(first)) {
            first = day;
            last = null;
        } else {
            last = day;
        }
    }

    function readTyped() {
        const start = Calendar.parse(startField.text);
        const end = range ? Calendar.parse(endField.text) : start;
        if (!start || !end)
            return "Formato inválido.";
        if (!Calendar.within(start, minDate, maxDate) || !Calendar.within(end, minDate, maxDate))
            return "Fora do período.";
        if (Calendar.key(end) < Calendar.key(start))
            return "Período inválido.";
        first = start;
        last = range ? end : null;
        return "";
    }

    function confirm() {
        if (typing) {
            error = readTyped();
            if (error.length > 0)
                return;
        }
        if (!first)
            return;
        confirmed = true;
        close();
        picked(first, range ? (last || first) : first);
    }

    function toggleMode() {
        if (typing) {
            if (readTyped().length === 0)
                calendar.focusDate = first;
            typing = false;
            error = "";
            calendar.forceActiveFocus();
        } else {
            startField.text = first ? Calendar.text(first) : "";
            endField.text = last ? Calendar.text(last) : "";
            typing = true;
            startField.forceActiveFocus();
        }
    }

    property bool confirmed: false
    onClosed: if (!confirmed) canceled()

    header: Item {
        implicitHeight: headerColumn.implicitHeight + 12
        Column {
            id: headerColumn
            x: 24
            y: 16
            width: parent.width - 48
            spacing: 20
            Text {
                text: picker.range ? "Selecionar período" : "Selecionar data"
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: Theme.text.labelLarge.size
                font.weight: Theme.text.labelLarge.weight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Row {
                width: parent.width
                Text {
                    id: headline
                    objectName: "pickerHeadline"
                    width: parent.width - modeButton.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: !picker.range ? (picker.first ? Calendar.text(picker.first) : "Data")
                        : (picker.first ? Calendar.text(picker.first) : "Data de início") + " – "
                          + (picker.last ? Calendar.text(picker.last) : "Data de término")
                    color: Theme.colors.onSurface
                    font.pixelSize: picker.range ? Theme.text.titleLarge.size : Theme.text.headlineSmall.size
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.text.titleMedium.size
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                IconButton {
                    id: modeButton
                    objectName: "modeButton"
                    glyph: picker.typing ? "\ue935" /* calendar_today */ : "\ue3c9" /* edit */
                    hoverText: picker.typing ? "Mudar para agenda" : "Mudar para modo de entrada"
                    onClicked: picker.toggleMode()
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
    }

    contentItem: Item {
        implicitWidth: 360
        implicitHeight: picker.typing ? typed.implicitHeight + 24 : calendar.implicitHeight + 8

        MonthCalendar {
            id: calendar
            objectName: "monthCalendar"
            visible: !picker.typing
            x: 12
            y: 8
            width: parent.width - 24
            first: picker.first
            last: picker.last
            minDate: picker.minDate
            maxDate: picker.maxDate
            onPicked: (day) => picker.choose(day)
            focus: !picker.typing
        }

        Column {
            id: typed
            visible: picker.typing
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16
            TextField {
                id: startField
                objectName: "startField"
                width: parent.width
                label: picker.range ? "Data de início" : "Data"
                placeholderText: activeFocus ? "dd/mm/aaaa" : ""
                gapColor: Theme.surfaceContainerHigh
                inputMethodHints: Qt.ImhDate
                Accessible.name: label
                Accessible.description: "dd/mm/aaaa"
                Keys.onReturnPressed: picker.range ? endField.forceActiveFocus() : picker.confirm()
                Keys.onEnterPressed: picker.range ? endField.forceActiveFocus() : picker.confirm()
            }
            TextField {
                id: endField
                objectName: "endField"
                visible: picker.range
                width: parent.width
                label: "Data de término"
                placeholderText: activeFocus ? "dd/mm/aaaa" : ""
                gapColor: Theme.surfaceContainerHigh
                inputMethodHints: Qt.ImhDate
                Accessible.name: label
                Accessible.description: "dd/mm/aaaa"
                Keys.onReturnPressed: picker.confirm()
                Keys.onEnterPressed: picker.confirm()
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

    footer: DialogActions {
        onCancel: picker.close()
        onConfirm: picker.confirm()
    }
}
