import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// The page after sign-in: the selected dashboard above the maker's footer or, until the stores have
// arrived, a placeholder shaped like the sales dashboard for the window's size class.
Item {
    id: page
    objectName: "dashboardsMainPage"
    required property DashboardsController controller

    readonly property bool storesLoaded: !controller.stores.loading
    readonly property int sizeClass: SizeClass.type
    // Messages and the sign-out's outcome are told only while the page is on screen.
    readonly property PageHandle handle: PageHandle {
        shown: page.visible
    }

    // Created the first time a screen below asks for it and gone with this page.
    readonly property var created: ({})
    function salesController(): SalesController {
        if (!created.sales)
            created.sales = Controllers.createSales(page.controller, page);
        return created.sales;
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The dashboard is built in the background once the stores are in, while its first requests
        // travel; the placeholder stays until the dashboard is whole, so no empty frame shows between them.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Loader {
                id: content
                objectName: "mainContent"
                anchors.fill: parent
                active: page.storesLoaded
                visible: (content.item as SalesDashboard)?.built ?? false
                sourceComponent: dashboard
            }
            Loader {
                objectName: "placeholder"
                anchors.fill: parent
                active: !content.visible
                sourceComponent: {
                    if (page.sizeClass === SizeClass.Phone || page.sizeClass === SizeClass.Tablet)
                        return compactPlaceholder;
                    return page.sizeClass === SizeClass.DesktopMedium ? mediumPlaceholder : desktopPlaceholder;
                }
            }
        }
        DesenvolvidoPor {
            objectName: "footer"
            Layout.fillWidth: true
        }
    }

    // The linter of Qt 6.4 does not see the document's ids inside a component; `pragma ComponentBehavior:
    // Bound` would let it, but Qt 6.4's Loader then refuses to make the component.

    // qmllint disable unqualified
    Component {
        id: compactPlaceholder
        PlaceholderCompact {
            onLogout: page.controller.logOut(page.handle)
        }
    }
    Component {
        id: mediumPlaceholder
        PlaceholderDesktopMedium {
            dashboardsController: page.controller
        }
    }
    Component {
        id: desktopPlaceholder
        PlaceholderDesktop {
            dashboardsController: page.controller
        }
    }
    // The dashboards table names the screen of each dashboard; the sales dashboard is the only one.
    Component {
        id: dashboard
        SalesDashboard {
            dashboardsController: page.controller
            salesController: page.salesController()
            pageHandle: page.handle
        }
    }
}
