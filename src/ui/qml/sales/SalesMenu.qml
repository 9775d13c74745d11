import QtQuick
import Wexo.Ui

// The menu of the "Vendas" bar on phones and tablets. Only "Sair", the line and "Sobre" stay for a
// user without the sales right.
IconButton {
    id: button
    objectName: "salesMenuButton"
    property bool allowed: true
    property bool updating: false
    signal refresh()
    signal settings()
    signal saveReport()
    signal logout()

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
            shown: button.allowed
            enabled: !button.updating
            glyph: Theme.iconRefresh
            text: "Recarregar"
            tooltip: "Atualizar os dados da tela"
            onTriggered: button.refresh()
        }
        SalesMenuEntry {
            objectName: "menuConfiguracoes"
            shown: button.allowed
            glyph: Theme.iconSettings
            text: "Configurações"
            tooltip: "Acessar as configurações do dashboard"
            onTriggered: button.settings()
        }
        SalesMenuEntry {
            objectName: "menuRelatorio"
            shown: button.allowed
            glyph: Theme.iconPdf
            text: "Salvar relatório em PDF…"
            tooltip: "Salva os números e os gráficos da tela em um relatório PDF"
            onTriggered: button.saveReport()
        }
        SalesMenuEntry {
            objectName: "menuSair"
            glyph: Theme.iconLogout
            text: "Sair"
            tooltip: "Deslogar do Banco de Dados atual"
            onTriggered: button.logout()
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
            glyph: Theme.iconInfoOutline
            text: "Sobre"
            tooltip: "Versão: " + Session.appVersion
        }
    }
}
