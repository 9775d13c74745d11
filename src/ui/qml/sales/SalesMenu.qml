import QtQuick
import Wexo.Ui

// The menu of the "Vendas" bar on phones and tablets. Only "Sair", the line and "Sobre" stay for a
// user without the sales right.
IconButton {
    id: button
    objectName: "salesMenuButton"
    required property SalesCommands commands

    glyph: Theme.iconMoreVert
    hoverText: "Menu"
    tint: Theme.colors.onPrimary
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "salesMenu"
        y: button.height

        SalesMenuEntry {
            objectName: "menuRecarregar"
            command: button.commands.refreshCommand
        }
        SalesMenuEntry {
            objectName: "menuConfiguracoes"
            command: button.commands.settingsCommand
        }
        SalesMenuEntry {
            objectName: "menuRelatorio"
            command: button.commands.reportCommand
        }
        SalesMenuEntry {
            objectName: "menuSair"
            command: button.commands.logoutCommand
        }
        MenuItem {
            objectName: "menuLine"
            enabled: false
            implicitHeight: 1
            topPadding: 0
            bottomPadding: 0
            Accessible.role: Accessible.Separator
            contentItem: Item {}
            background: Rectangle {
                implicitHeight: 1
                color: Theme.colors.onSurface
            }
        }
        SalesMenuEntry {
            objectName: "menuSobre"
            command: DashboardCommand {
                text: "Sobre"
                glyph: Theme.iconInfoOutline
                hint: "Versão: " + Session.appVersion
            }
        }
    }
}
