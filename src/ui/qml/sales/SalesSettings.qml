import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Wexo.Ui

// The sales dashboard's settings. Holds nothing: every line shows the controllers' current value and
// every change goes straight to them, without confirmation.
ColumnLayout {
    id: settings
    property SalesController controller
    // The popup showing these settings: the refresh after a real-time change waits for the new
    // period and is skipped once it has closed.
    property QtObject shownBy: null

    readonly property bool compact: SizeClass.isPhone || SizeClass.isTablet
    readonly property var lineStyle: compact ? Theme.text.labelLarge : Theme.text.titleLarge
    readonly property string optimizedWarning: "É necessário atualizar a tela de pedidos e criar a procedure \"VENDAS_EMITIR\", atualizar \"Parâmetros do Sistema\" e na aba \"Compras\" pressionar o botão \"Inserir Dados de Produots Vendidos na tabella IOE_PRODUTOS_VENDIDOS\"\nTudo isso para apresendar dados de vendas antigas."
    readonly property string intervalHint: "Tempo para atualizar os dados do Dashboard"

    spacing: 0

    // A text of the interval line.
    component LineText: Text {
        id: lineText
        property var style
        property string hint
        height: 30
        verticalAlignment: Text.AlignVCenter
        color: lineText.style.color
        font.pixelSize: lineText.style.size
        font.weight: lineText.style.weight
        font.letterSpacing: lineText.style.letterSpacing
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.description: lineText.hint
    }

    // The interval field shows the controller's value again, as when the settings are first shown.
    function reset() {
        intervalField.text = controller ? String(controller.timeToUpdate) : "";
        intervalField.handed = intervalField.text;
    }

    DialogTitle {
        Layout.fillWidth: true
        text: "Configurações - Dashboard de Vendas"
    }
    ConfigurationSwitch {
        objectName: "optimizedProductsSwitch"
        Layout.fillWidth: true
        label: "Utilizar tabela de produtos otimizados."
        tooltip: settings.optimizedWarning
        value: !!settings.controller && settings.controller.usarProdutosOtimizados
        onChanged: value => settings.controller.alternarUsarProdutosOtimizadosNow(value)
    }
    Item { implicitHeight: 10 }
    ConfigurationSwitch {
        objectName: "realTimeSwitch"
        Layout.fillWidth: true
        label: "Modo de consulta em tempo real."
        tooltip: "Atualiza os dados do dashboard de acordo com o tempo indicado abaixo."
        value: !!settings.controller && !!settings.controller.dashboardsController
               && settings.controller.dashboardsController.usarConsultaEmTempoReal
        onChanged: value => RealTimeSwitch.apply(settings.controller, value, settings.shownBy)
    }
    Item {
        objectName: "intervalLine"
        Layout.fillWidth: true
        implicitHeight: intervalFlow.implicitHeight

        HoverHandler { id: intervalHover }
        HoverToolTip {
            shown: intervalHover.hovered
            text: settings.intervalHint
        }

        Flow {
            id: intervalFlow
            x: 25
            width: parent.width - x
            spacing: 0

            LineText {
                text: "Atualizar a cada"
                style: settings.lineStyle
                hint: settings.intervalHint
            }
            T.TextField {
                id: intervalField
                objectName: "intervalField"
                // The text last handed to the controller, so a dropped character hands nothing.
                property string handed

                width: 52
                height: 30
                padding: 0
                background: null
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                inputMethodHints: Qt.ImhDigitsOnly
                selectByMouse: true
                color: settings.lineStyle.color
                font.pixelSize: settings.lineStyle.size
                font.weight: settings.lineStyle.weight
                font.letterSpacing: settings.lineStyle.letterSpacing
                selectionColor: Qt.alpha(Theme.primary, 0.4)
                selectedTextColor: Theme.colors.onSurface
                placeholderText: "XXX"
                placeholderTextColor: Qt.alpha(Theme.colors.onSurface, 0.5)
                Accessible.role: Accessible.EditableText
                Accessible.name: "Atualizar a cada"
                Accessible.description: settings.intervalHint

                onTextEdited: {
                    // Only digits stay, wherever the others came from (typing or pasting).
                    const digits = text.replace(/[^0-9]/g, "");
                    if (digits !== text) {
                        const cursor = cursorPosition - (text.length - digits.length);
                        text = digits;
                        cursorPosition = Math.max(0, Math.min(cursor, digits.length));
                    }
                    if (text === handed)
                        return;
                    handed = text;
                    settings.controller.setTimeToUpdateNow(text);
                }
            }
            LineText {
                text: "minutos."
                style: settings.lineStyle
                hint: settings.intervalHint
            }
        }
    }
    Button {
        objectName: "changeOrderButton"
        visible: settings.compact
        flat: true
        text: "Alterar a ordem dos dashboards"
        Accessible.role: Accessible.Button
        Accessible.name: text
        onClicked: orderEditor.edit(settings.controller.chartsOrder)
    }
    ChangeSalesProductsOrder {
        id: orderEditor
        onSaved: order => settings.controller.reorderChartsNow(order)
    }
}
