import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// The sales dashboard: the period's figures and six cards of charts in one of three arrangements by
// window class; on phones and tablets under the "Vendas" bar with its menu, in the order the user
// chose. Without the sales right, only the way out.
Item {
    id: dashboard
    objectName: "salesDashboard"
    property DashboardsController dashboardsController
    property SalesController salesController
    property PageHandle pageHandle
    readonly property bool compact: SizeClass.isPhone || SizeClass.isTablet
    readonly property bool allowed: Rights.salesDashboard
    property bool started: false
    // The body has been whole once: until then the page above keeps its placeholder on screen.
    property bool built: false

    function logOut() { dashboard.dashboardsController.logOut(dashboard.pageHandle) }
    function refresh() { dashboard.salesController.getInitialDataNow(dashboard.pageHandle, true) }
    function showSettingsDialog() {
        settingsDialog.active = true;
        (settingsDialog.item as SalesSettingsDialog).open();
    }

    // The card of a chart key; a key that names no chart gives an empty box.
    function getChart(key: string): Component {
        switch (key) {
        case "sales_by_product": return productsCard;
        case "monthly_variation": return monthlyVariationCard;
        case "sales_by_store": return storeCard;
        case "sales_by_seller": return sellerCard;
        case "average_ticket": return averageTicketCard;
        case "sales_by_payment_method": return paymentMethodCard;
        }
        return emptyBox;
    }

    // The first load waits for the first frame, so the page shows at once; without the right nothing
    // is ever asked for.
    Connections {
        target: dashboard.Window.window
        enabled: !dashboard.started && dashboard.allowed
        function onFrameSwapped() {
            dashboard.started = true;
            dashboard.salesController.getInitialDataNow(dashboard.pageHandle, false);
        }
    }

    SalesCommands {
        id: salesCommands
        allowed: dashboard.allowed
        updating: dashboard.salesController.updating
        onRefresh: dashboard.refresh()
        onSettings: dashboard.showSettingsDialog()
        onSaveReport: reportSaver.ask()
        onLogout: dashboard.logOut()
    }
    // Nobody looks at a minimised window: its timed refresh waits until it is shown again.
    Binding {
        target: dashboard.salesController
        property: "active"
        value: dashboard.Window.window === null || (dashboard.Window.window.visibility !== Window.Minimized
                                                    && dashboard.Window.window.visibility !== Window.Hidden)
    }

    // Made the first time it is opened.
    Loader {
        id: settingsDialog
        active: false
        sourceComponent: settingsDialogComponent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            visible: dashboard.compact
            Layout.fillWidth: true
            title: "Vendas"
            logoutButton: false
            SalesMenu {
                commands: salesCommands
            }
        }
        // Built in the background the first time, once the first requests have left, so that it is
        // made while they travel; later arrangements (a resize) are built at once.
        Loader {
            id: body
            objectName: "salesBody"
            active: dashboard.started || !dashboard.allowed
            asynchronous: !dashboard.built
            onLoaded: dashboard.built = true
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: !dashboard.allowed ? noPermission
                           : dashboard.compact ? compactBody
                           : SizeClass.isDesktopMedium ? desktopMediumBody : desktopBody
        }
    }

    // Over the body, where its progress note shows.
    ReportSaver {
        id: reportSaver
        anchors.fill: parent
        z: 1
        enabled: dashboard.allowed
        controller: dashboard.salesController
    }

    // The components below are the page's own, made by the loaders above; the linter of Qt 6.4
    // does not see the page's ids inside them.
    // qmllint disable unqualified

    Component {
        id: settingsDialogComponent
        SalesSettingsDialog {
            controller: dashboard.salesController
        }
    }

    Component {
        id: noPermission
        NoPermission {
            onLogout: dashboard.logOut()
        }
    }

    Component {
        id: header
        DashboardHeader {
            objectName: "salesHeader"
            compact: dashboard.compact
            failure: dashboard.salesController.failures["header"] ?? ""
            figures: dashboard.salesController.headerValues ?? (failure !== "" ? [] : HeaderTexts.salesHeaderSkeletonValues)
            loadingValues: !dashboard.salesController.headerValues
            onRetryFigures: dashboard.salesController.retry("header")
            dashboardsController: dashboard.dashboardsController
            salesController: dashboard.salesController
            refreshCommand: salesCommands.refreshCommand
            settingsCommand: salesCommands.settingsCommand
            logoutCommand: salesCommands.logoutCommand
            fullScreenCommand: salesCommands.fullScreenCommand
            filters: [
                StoresDropDown {
                    objectName: "storesDropDown"
                    stores: dashboard.dashboardsController.stores
                    selected: dashboard.dashboardsController.store
                    onChanged: store => dashboard.salesController.changeStoreNow(store)
                },
                Item {
                    implicitWidth: SizeClass.isPhone ? 5 : 15
                    implicitHeight: 1
                },
                DateFilter {
                    objectName: "dateFilter"
                    controller: dashboard.dashboardsController
                    onChange: (begin, end) => dashboard.salesController.changeDatesNow(begin, end)
                }
            ]
        }
    }

    // Phones and tablets: everything in one scrolling column, the cards in the user's order.
    Component {
        id: compactBody
        Flickable {
            id: compactPage
            objectName: "salesColumn"
            contentHeight: column.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            ScrollEdges {
                flickable: compactPage
                buttons: true
            }
            Column {
                id: column
                width: parent.width
                Loader {
                    width: parent.width
                    sourceComponent: header
                }
                Repeater {
                    model: dashboard.salesController.chartsOrder
                    Loader {
                        required property string modelData
                        width: column.width
                        sourceComponent: dashboard.getChart(modelData)
                    }
                }
                Item {
                    width: 1
                    height: 100
                }
            }
        }
    }

    // Medium desktops: the header over three rows of two cards, scrolling.
    Component {
        id: desktopMediumBody
        Flickable {
            id: page
            objectName: "salesColumn"
            contentHeight: column.implicitHeight + 30
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            ScrollEdges {
                flickable: page
                buttons: true
            }
            Column {
                id: column
                x: 10
                y: 15
                width: page.width - 20
                spacing: 10
                Loader {
                    width: parent.width
                    sourceComponent: header
                }
                FlexLine {
                    width: parent.width
                    height: 600
                    Loader { property int flex: 2; sourceComponent: productsCard }
                    Loader { property int flex: 1; sourceComponent: storeCard }
                }
                FlexLine {
                    width: parent.width
                    height: 500
                    Loader { property int flex: 1; sourceComponent: sellerCard }
                    Loader { property int flex: 2; sourceComponent: monthlyVariationCard }
                }
                FlexLine {
                    width: parent.width
                    height: 350
                    Loader { property int flex: 1; sourceComponent: averageTicketCard }
                    Loader { property int flex: 1; sourceComponent: paymentMethodCard }
                }
            }
        }
    }

    // Wide desktops: the header, and the cards filling the rest of the window by their flex.
    Component {
        id: desktopBody
        Item {
            id: page
            Loader {
                id: headerLoader
                x: 7
                y: 7
                width: page.width - 14
                sourceComponent: header
            }
            FlexLine {
                objectName: "cardsGrid"
                x: 7
                y: headerLoader.y + headerLoader.height + 10
                width: page.width - 14
                height: Math.max(0, page.height - y - 7)
                Loader { property int flex: 1; sourceComponent: productsCard }
                FlexLine {
                    flex: 3
                    vertical: true
                    Loader { property int flex: 3; sourceComponent: monthlyVariationCard }
                    FlexLine {
                        flex: 5
                        Loader { property int flex: 4; sourceComponent: storeCard }
                        Loader { property int flex: 4; sourceComponent: sellerCard }
                        FlexLine {
                            flex: 7
                            vertical: true
                            Loader { property int flex: 3; sourceComponent: averageTicketCard }
                            Loader { property int flex: 5; sourceComponent: paymentMethodCard }
                        }
                    }
                }
            }
        }
    }

    Component { id: productsCard; ProductsCard { controller: dashboard.salesController } }
    Component { id: monthlyVariationCard; MonthlyVariationCard { controller: dashboard.salesController } }
    Component { id: storeCard; StoreCard { controller: dashboard.salesController } }
    Component { id: sellerCard; SellerCard { controller: dashboard.salesController } }
    Component { id: averageTicketCard; AverageTicketCard { controller: dashboard.salesController } }
    Component { id: paymentMethodCard; PaymentMethodCard { controller: dashboard.salesController } }
    Component { id: emptyBox; Item { objectName: "emptyBox" } }

    // qmllint enable unqualified
}
