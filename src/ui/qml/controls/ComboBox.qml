pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Outlined drop-down: the chosen text in a 4-radius box with an arrow, the choices in a menu below.
T.ComboBox {
    id: control
    implicitWidth: 200
    implicitHeight: 48
    leftPadding: Theme.spacing.large
    rightPadding: 40
    focusPolicy: Qt.StrongFocus
    // The chosen text's style, and the menu entries'.
    property var textStyle: Theme.text.bodyLarge
    property var entryStyle: Theme.text.labelLarge

    delegate: MenuItem {
        required property var model
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textRole ? model[control.textRole] : modelData
        textStyle: control.entryStyle
        highlighted: control.highlightedIndex === index
    }
    contentItem: Text {
        text: control.displayText
        textFormat: Text.PlainText
        color: Theme.colors.onSurface
        font.pixelSize: control.textStyle.size
        font.weight: control.textStyle.weight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: Text {
        x: control.width - width - Theme.spacing.medium
        y: (control.height - height) / 2
        text: "\ue5c5" // arrow_drop_down
        font.family: Theme.iconFont
        font.pixelSize: 24
        color: Theme.colors.onSurfaceVariant
    }
    background: Rectangle {
        radius: Theme.radius.extraSmall
        color: "transparent"
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.primary : Theme.outline
    }
    popup: T.Popup {
        y: control.height
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + 16, 320)
        padding: Theme.spacing.small
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
        }
        background: Rectangle {
            radius: Theme.radius.extraSmall
            color: Theme.surfaceContainerHigh
            border.width: 1
            border.color: Theme.outlineVariant
        }
    }
}
