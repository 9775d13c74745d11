import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// The period of the figures, in the dashboard header; a tap (or Enter, Space) changes it through our
// pickers: a range of whole days, or in real-time mode a start day and time that runs until now. The accepted period
// reaches the owner through onChange(begin, end); a cancel changes nothing and calls nothing.
T.AbstractButton {
    id: filter
    objectName: "dateFilter"
    // The dashboards controller whose period and mode are shown; its notifications redraw the box.
    property var controller: null
    property bool phone: SizeClass.isPhone

    readonly property string hint: "Filtro de data dos dados exibidos nos gráficos."
    readonly property bool realTime: !!controller && controller.usarConsultaEmTempoReal
    readonly property date beginDate: controller ? controller.beginDate : new Date(NaN)
    readonly property date endDate: controller ? controller.endDate : new Date(NaN)
    readonly property string shownText: realTime
        ? "Desde " + beginText.text
        : "De " + beginText.text + " a " + endText.text

    readonly property font wordFont: Qt.font({
        pixelSize: phone ? Theme.text.bodySmall.size : Theme.text.bodyMedium.size,
        letterSpacing: phone ? Theme.text.bodySmall.letterSpacing : Theme.text.bodyMedium.letterSpacing
    })
    // The styles' own colours: the outline colour in the light theme.
    readonly property color wordColor: phone ? Theme.text.bodySmall.color : Theme.text.bodyMedium.color
    readonly property color dateColor: phone ? Theme.text.titleMedium.color : Theme.text.titleLarge.color
    readonly property font dateFont: Qt.font({
        pixelSize: phone ? Theme.text.titleMedium.size : Theme.text.titleLarge.size,
        weight: Font.Normal
    })

    readonly property alias rangePicker: rangePicker
    readonly property alias datePicker: datePicker
    readonly property alias timePicker: timePicker

    signal change(date begin, date end)

    // Runs the pickers from the given period and hands an accepted one to onChange.
    function selectDate(realTimeMode, begin, end) {
        if (realTimeMode)
            datePicker.openAt(begin, begin);
        else
            rangePicker.openAt(begin, end);
    }

    // Whether a period may start at `start`; says why not in a passing message.
    function verifyDate(start) {
        if (PeriodRules.accepts(start))
            return true;
        if (controller)
            controller.messages.show(PeriodRules.refusal());
        return false;
    }

    // The real-time period runs from the chosen start to the moment of the choice.
    function finishRealTime(start) {
        if (verifyDate(start))
            change(start, PeriodRules.now());
    }

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: phone ? 30 : 50
    leftPadding: phone ? 8 : 16
    rightPadding: leftPadding
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    onClicked: selectDate(realTime, beginDate, endDate)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: shownText
    Accessible.description: hint
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: filter.visualFocus ? 2 : 1
        border.color: filter.visualFocus ? Theme.primary : Theme.outlineVariant
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onSurface
            opacity: filter.pressed ? 0.12 : filter.hovered ? 0.08 : 0
        }
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        // The button's name reads these words as one line; a screen reader hears them only there.
        Row {
            id: content
            anchors.centerIn: parent
            spacing: filter.phone ? 4 : 8
            Text {
                objectName: "fromWord"
                anchors.verticalCenter: parent.verticalCenter
                text: filter.realTime ? "Desde" : "De"
                font: filter.wordFont
                color: filter.wordColor
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: true
            }
            Text {
                id: beginText
                objectName: "beginText"
                anchors.verticalCenter: parent.verticalCenter
                text: Qt.formatDateTime(filter.beginDate, filter.realTime ? "dd/MM/yyyy HH:mm" : "dd/MM/yyyy")
                font: filter.dateFont
                color: filter.dateColor
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: true
            }
            Text {
                objectName: "toWord"
                visible: !filter.realTime
                anchors.verticalCenter: parent.verticalCenter
                text: "a"
                font: filter.wordFont
                color: filter.wordColor
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: true
            }
            Text {
                id: endText
                objectName: "endText"
                visible: !filter.realTime
                anchors.verticalCenter: parent.verticalCenter
                text: Qt.formatDateTime(filter.endDate, "dd/MM/yyyy")
                font: filter.dateFont
                color: filter.dateColor
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: true
            }
        }
    }

    HoverToolTip {
        shown: filter.hovered
        text: filter.hint
    }

    DateRangePicker {
        id: rangePicker
        objectName: "rangePicker"
        // The picker hands out the chosen days; the period runs to the end of the last one.
        onPicked: (start, end) => {
            if (filter.verifyDate(start))
                filter.change(start, PeriodRules.lastMoment(end));
        }
    }

    // Real time: a day, then its time; a cancelled time keeps the day's midnight.
    property date pendingStart
    DatePicker {
        id: datePicker
        objectName: "datePicker"
        onPicked: (start) => {
            if (!filter.visible || !filter.Window.window)
                return;
            filter.pendingStart = start;
            timePicker.openAt(filter.beginDate.getHours(), filter.beginDate.getMinutes());
        }
    }
    TimePicker {
        id: timePicker
        objectName: "timePicker"
        onPicked: (hour, minute) => {
            const d = filter.pendingStart;
            filter.finishRealTime(new Date(d.getFullYear(), d.getMonth(), d.getDate(), hour, minute));
        }
        onCanceled: filter.finishRealTime(filter.pendingStart)
    }
}
