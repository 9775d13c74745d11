import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// The sales dashboard: its header with the period's figures, the store selector and the date
// filter; on phones and tablets under the "Vendas" bar.
Item {
    id: dashboard
    objectName: "salesDashboard"
    property DashboardsController dashboardsController
    property SalesController salesController
    property PageHandle pageHandle
    readonly property bool compact: SizeClass.isPhone || SizeClass.isTablet

    function logOut() { dashboard.dashboardsController.logOut(dashboard.pageHandle) }
    function showSettingsDialog() { settingsDialog.open() }

    SalesSettingsDialog {
        id: settingsDialog
        controller: dashboard.salesController
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            visible: dashboard.compact
            Layout.fillWidth: true
            title: "Vendas"
            onLogout: dashboard.logOut()
        }
        DashboardHeader {
            objectName: "salesHeader"
            Layout.fillWidth: true
            compact: dashboard.compact
            figures: dashboard.salesController.headerValues ?? HeaderTexts.salesHeaderSkeletonValues
            loadingValues: !dashboard.salesController.headerValues
            dashboardsController: dashboard.dashboardsController
            salesController: dashboard.salesController
            refreshAction: () => dashboard.salesController.getInitialDataNow(dashboard.pageHandle, true)
            settingsAction: () => dashboard.showSettingsDialog()
            logoutAction: () => dashboard.logOut()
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
        // The cards.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
