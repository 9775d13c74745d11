import QtQuick
import Wexo.Ui

// The strip at the top of a dashboard: the period's key figures and the page's filters; on wide
// windows also the dashboard selector and the settings, refresh, full-screen and logout buttons.
Item {
    id: header
    // HeaderValue records: {title, value, tooltip, isMoney, suffix}.
    property var figures: []
    // The page's own controls, moved into whichever layout is showing.
    property list<Item> filters
    property bool loadingValues: false
    // Said in place of the figures when they could not be loaded; "" otherwise.
    property string failure: ""
    signal retryFigures()
    // The page's commands. The settings and refresh buttons exist only when given and shown; logout
    // stays disabled unless given. Full screen works on the header's window unless the page gives
    // its own, the one its keys use.
    property DashboardCommand refreshCommand: null
    property DashboardCommand settingsCommand: null
    property DashboardCommand logoutCommand: LogoutCommand {
        enabled: false
    }
    property DashboardCommand fullScreenCommand: FullScreenCommand {
        window: header.Window.window
    }
    // Phone and tablet windows: filters and a tile grid, no selector and no buttons.
    property bool compact: false
    // currentPage, dashboards and changePage(key).
    property var dashboardsController: null
    // Anything with `updating`, `lastUpdate`, `serverAway` and `outageLine`; observed by the refresh button.
    property var salesController: null

    implicitHeight: header.compact ? phoneColumn.implicitHeight : line.height

    function _placeFilters() {
        const row = header.compact ? phoneFilters : lineFilters;
        for (let i = 0; i < header.filters.length; ++i)
            header.filters[i].parent = row;
    }
    onFiltersChanged: header._placeFilters()
    onCompactChanged: header._placeFilters()
    Component.onCompleted: header._placeFilters()

    Flickable {
        id: line
        objectName: "headerLine"
        visible: !header.compact
        width: header.width
        height: lineRow.height + 5 + 7
        contentWidth: lineRow.width + 5 + 5
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: lineRow
            x: 5
            y: 5

            ComboBox {
                id: selector
                objectName: "dashboardSelector"
                anchors.verticalCenter: parent.verticalCenter
                model: header.dashboardsController ? header.dashboardsController.dashboards : []
                textRole: "name"
                valueRole: "key"
                currentIndex: header.dashboardsController
                              ? header.dashboardsController.dashboards.findIndex(d => d.key === header.dashboardsController.currentPage) : -1
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                implicitHeight: contentItem.implicitHeight + 8
                leftPadding: 4
                entryStyle: Theme.text.displaySmall
                Accessible.name: selector.displayText
                onActivated: header.dashboardsController.changePage(selector.currentValue)
                contentItem: Text {
                    text: selector.displayText
                    textFormat: Text.PlainText
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.text.displaySmall.size
                    font.weight: Theme.text.displaySmall.weight
                    verticalAlignment: Text.AlignVCenter
                }
                // No underline or frame: only a ring while focused from the keyboard.
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.width: selector.visualFocus ? 2 : 0
                    border.color: Theme.primary
                }
            }
            Item {
                width: 20
                height: 1
            }
            Repeater {
                // By count, so that the figures arriving in place of the placeholder ones update the
                // same tiles instead of building new ones.
                model: header.figures.length
                // The linter of Qt 6.4 does not see the document's ids from inside an inline delegate.
                // qmllint disable unqualified
                GeneralData {
                    required property int index
                    readonly property var figure: header.figures[index] ?? ({})
                    objectName: "figure"
                    anchors.verticalCenter: parent.verticalCenter
                    title: figure.title ?? ""
                    text: figure.text ?? ""
                    tooltip: figure.tooltip || ""
                    bone: header.loadingValues
                }
                // qmllint enable unqualified
            }
            HeaderFailure {
                anchors.verticalCenter: parent.verticalCenter
                visible: header.failure !== ""
                text: header.failure
                onRetry: header.retryFigures()
            }
            Row {
                id: lineFilters
                anchors.verticalCenter: parent.verticalCenter
            }
            Item {
                width: 15
                height: 1
            }
            IconButton {
                objectName: "settingsButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: !!header.settingsCommand && header.settingsCommand.shown
                enabled: !!header.settingsCommand && header.settingsCommand.enabled
                glyph: header.settingsCommand ? header.settingsCommand.glyph : ""
                size: 30
                hoverText: header.settingsCommand ? header.settingsCommand.hint : ""
                onClicked: header.settingsCommand.trigger()
            }
            IconButton {
                id: refreshButton
                objectName: "refreshButton"
                readonly property bool updating: !!header.salesController && header.salesController.updating
                // Stays while the server does not answer, so a screen nobody watches still says it.
                readonly property bool away: !!header.salesController && header.salesController.serverAway
                anchors.verticalCenter: parent.verticalCenter
                visible: !!header.refreshCommand && header.refreshCommand.shown
                enabled: !refreshButton.updating && (!header.refreshCommand || header.refreshCommand.enabled)
                glyph: refreshButton.away ? Theme.iconCloudOff : Theme.iconRefresh
                size: 30
                hoverText: !header.salesController ? ""
                           : refreshButton.away ? header.salesController.outageLine
                           : HeaderTexts.lastUpdate(header.salesController.lastUpdate)
                onClicked: header.refreshCommand.trigger()

                // One turn per 800 ms while the controller updates; back at the start when it ends.
                RotationAnimation {
                    objectName: "refreshTurn"
                    target: refreshButton.glyphItem
                    from: 0
                    to: 360
                    duration: 800
                    loops: Animation.Infinite
                    running: refreshButton.visible && refreshButton.updating
                    onStopped: refreshButton.glyphItem.rotation = 0
                }
            }
            IconButton {
                id: fullScreenButton
                objectName: "fullScreenButton"
                anchors.verticalCenter: parent.verticalCenter
                glyph: header.fullScreenCommand.glyph
                size: 30
                hoverText: header.fullScreenCommand.hint
                onClicked: header.fullScreenCommand.trigger()
            }
            IconButton {
                objectName: "logoutButton"
                anchors.verticalCenter: parent.verticalCenter
                enabled: header.logoutCommand.enabled
                glyph: header.logoutCommand.glyph
                size: 30
                hoverText: header.logoutCommand.hint
                onClicked: header.logoutCommand.trigger()
            }
        }
    }
    ScrollEdges {
        flickable: line
    }

    Column {
        id: phoneColumn
        visible: header.compact
        width: header.width

        Flickable {
            id: filtersRow
            objectName: "filtersRow"
            width: parent.width
            height: phoneFilters.height + 20
            contentWidth: phoneFilters.width + 20
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: phoneFilters
                x: 10
                y: 10
            }
        }
        // Narrow: the line wraps and the button goes under it.
        CardFailure {
            objectName: "headerFailure"
            x: 10
            width: header.width - 20
            visible: header.failure !== ""
            text: header.failure
            onRetry: header.retryFigures()
        }
        Flickable {
            id: grid
            objectName: "figureGrid"
            readonly property real tileWidth: (width - 2 * 10) / 3
            width: parent.width
            height: Math.floor(header.figures.length / 3) * 55
            contentWidth: width
            contentHeight: tiles.height
            flickableDirection: Flickable.VerticalFlick
            clip: true
            Grid {
                id: tiles
                columns: 3
                columnSpacing: 10
                rowSpacing: 10
                Repeater {
                    model: header.figures.length
                    // qmllint disable unqualified
                    GeneralData {
                        required property int index
                        readonly property var figure: header.figures[index] ?? ({})
                        objectName: "gridFigure"
                        margin: ({})
                        boxWidth: grid.tileWidth
                        title: figure.title ?? ""
                        text: figure.text ?? ""
                        tooltip: figure.tooltip || ""
                        bone: header.loadingValues
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
    ScrollEdges {
        flickable: filtersRow
    }
    ScrollEdges {
        flickable: grid
    }
}
