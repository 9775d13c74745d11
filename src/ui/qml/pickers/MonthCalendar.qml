pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Wexo.Ui
import "calendar.js" as Calendar

// One month of days with the chosen day or range marked. The keyboard moves a focus day: arrows by a day
// or a week, PageUp/PageDown by a month; Enter picks it. The month shown is the focus day's.
FocusScope {
    id: root
    property date focusDate: PeriodRules.now()
    property var first: null // the chosen day, or the range's start
    property var last: null  // the range's end, or null
    property date minDate: Calendar.day(1900, 0, 1)
    property date maxDate: Calendar.day(2100, 0, 1)
    readonly property int year: focusDate.getFullYear()
    readonly property int month: focusDate.getMonth()
    readonly property var locale: Qt.locale("pt_BR")
    readonly property alias title: titleText.text

    signal picked(date day)

    implicitWidth: 7 * 48
    implicitHeight: navigation.height + weekDays.height + grid.height

    function moveFocus(to) {
        focusDate = Calendar.clamp(to, minDate, maxDate);
    }
    function pick(day) {
        if (!Calendar.within(day, minDate, maxDate))
            return;
        focusDate = day;
        picked(day);
    }
    function isFirst(d) { return Calendar.sameDay(d, first); }
    function isLast(d) { return Calendar.sameDay(d, last); }
    function inRange(d) {
        return !!first && !!last && Calendar.key(d) > Calendar.key(first) && Calendar.key(d) < Calendar.key(last);
    }

    Row {
        id: navigation
        width: parent.width
        height: 48
        Text {
            id: titleText
            width: parent.width - previous.width - next.width
            height: parent.height
            leftPadding: 12
            verticalAlignment: Text.AlignVCenter
            text: Calendar.monthTitle(root.locale, root.year, root.month)
            color: Theme.colors.onSurfaceVariant
            font.pixelSize: Theme.text.titleSmall.size
            font.weight: Theme.text.titleSmall.weight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        IconButton {
            id: previous
            objectName: "previousMonth"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "\ue5cb" // chevron_left
            hoverText: "Mês anterior"
            enabled: Calendar.key(Calendar.day(root.year, root.month, 0)) >= Calendar.key(root.minDate)
            onClicked: root.moveFocus(Calendar.addMonths(root.focusDate, -1))
        }
        IconButton {
            id: next
            objectName: "nextMonth"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "\ue5cc" // chevron_right
            hoverText: "Próximo mês"
            enabled: Calendar.key(Calendar.day(root.year, root.month + 1, 1)) <= Calendar.key(root.maxDate)
            onClicked: root.moveFocus(Calendar.addMonths(root.focusDate, 1))
        }
    }

    T.AbstractDayOfWeekRow {
        id: weekDays
        anchors.top: navigation.bottom
        width: parent.width
        height: 40
        // The type files of Qt 6.4's Templates lack the type of `locale`.
        // qmllint disable type
        locale: root.locale
        // qmllint enable type
        contentItem: Row {
            Repeater {
                model: weekDays.source
                delegate: Text {
                    required property string narrowName
                    required property string longName
                    width: weekDays.width / 7
                    height: weekDays.height
                    text: narrowName.toUpperCase()
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.text.bodyLarge.size
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: longName
                }
            }
        }
    }

    T.AbstractMonthGrid {
        id: grid
        objectName: "monthGrid"
        anchors.top: weekDays.bottom
        width: parent.width
        height: 6 * 48
        month: root.month
        year: root.year
        // qmllint disable type
        locale: root.locale
        // qmllint enable type
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Table
        Accessible.name: root.title

        Keys.onPressed: (event) => {
            const moves = {
                [Qt.Key_Left]: () => Calendar.addDays(root.focusDate, -1),
                [Qt.Key_Right]: () => Calendar.addDays(root.focusDate, 1),
                [Qt.Key_Up]: () => Calendar.addDays(root.focusDate, -7),
                [Qt.Key_Down]: () => Calendar.addDays(root.focusDate, 7),
                [Qt.Key_PageUp]: () => Calendar.addMonths(root.focusDate, -1),
                [Qt.Key_PageDown]: () => Calendar.addMonths(root.focusDate, 1)
            };
            if (moves[event.key]) {
                root.moveFocus(moves[event.key]());
                event.accepted = true;
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                root.pick(root.focusDate);
                event.accepted = true;
            }
        }

        contentItem: Grid {
            rows: 6
            columns: 7
            Repeater {
                model: grid.source
                delegate: grid.delegate
            }
        }

        // The cell's own fields name its day: the grid's clicked(date) arrives at UTC midnight, which
        // west of UTC is the evening before.
        delegate: Item {
            id: cell
            required property int day
            required property int month
            required property int year
            required property bool today
            readonly property date date: Calendar.day(year, month, day)
            readonly property bool shown: month === grid.month
            readonly property bool selectable: shown && Calendar.within(date, root.minDate, root.maxDate)
            readonly property bool endpoint: shown && (root.isFirst(date) || root.isLast(date))
            readonly property bool hasFocus: shown && grid.activeFocus && Calendar.sameDay(date, root.focusDate)
            width: grid.width / 7
            height: 48
            objectName: "day-" + Calendar.text(date)

            Accessible.role: Accessible.Button
            Accessible.name: Calendar.text(date)
            Accessible.selected: endpoint
            Accessible.focused: hasFocus
            Accessible.ignored: !shown
            Accessible.onPressAction: root.pick(date)

            // The band joining the range's days, cut in half under its two ends.
            Rectangle {
                visible: cell.shown && root.last !== null && (root.inRange(cell.date)
                         || (root.isFirst(cell.date) && !root.isLast(cell.date))
                         || (root.isLast(cell.date) && !root.isFirst(cell.date)))
                anchors.verticalCenter: parent.verticalCenter
                height: 40
                x: root.isFirst(cell.date) ? parent.width / 2 : 0
                width: root.isFirst(cell.date) || root.isLast(cell.date) ? parent.width / 2 : parent.width
                color: Theme.secondaryContainer
            }
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                visible: cell.shown
                color: cell.endpoint ? Theme.primary : "transparent"
                border.width: cell.today && !cell.endpoint ? 1 : 0
                border.color: Theme.primary
                // State layer: focus 12 %, hover 8 %.
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: cell.endpoint ? Theme.colors.onPrimary : Theme.colors.onSurface
                    opacity: cell.hasFocus ? 0.12 : hover.hovered && cell.selectable ? 0.08 : 0
                }
                // A keyboard user must see where the focus day is even on a chosen day.
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.colors.onSurface
                    visible: cell.hasFocus
                }
            }
            Text {
                anchors.centerIn: parent
                visible: cell.shown
                text: cell.day
                font.pixelSize: Theme.text.bodyLarge.size
                color: !cell.selectable ? Qt.alpha(Theme.colors.onSurface, 0.38)
                     : cell.endpoint ? Theme.colors.onPrimary
                     : cell.today ? Theme.primary
                     : Theme.colors.onSurface
            }
            HoverHandler { id: hover; enabled: cell.selectable }
            TapHandler {
                enabled: cell.selectable
                onTapped: {
                    grid.forceActiveFocus();
                    root.pick(cell.date);
                }
            }
        }
    }
}
