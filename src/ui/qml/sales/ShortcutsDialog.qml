pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// The list of the dashboard's keys, opened with F1; closed by Esc, a click outside or "Fechar".
Dialog {
    id: dialog
    objectName: "shortcutsDialog"
    // The keys as read, then what they do, for each line; the title is the command's text.
    property var entries: []

    width: Math.min(520, (parent ? parent.width : 520) - 2 * Theme.spacing.large)
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    onOpened: closeButton.forceActiveFocus(Qt.TabFocusReason)

    contentItem: Column {
        spacing: Theme.spacing.large

        DialogTitle {
            width: parent.width
            text: dialog.title
        }
        Grid {
            objectName: "shortcutList"
            columns: 2
            columnSpacing: Theme.spacing.extraLarge
            rowSpacing: Theme.spacing.medium
            Repeater {
                model: dialog.entries
                delegate: Text {
                    required property var modelData
                    required property int index
                    objectName: index % 2 === 0 ? "shortcutKeys" : "shortcutText"
                    text: modelData
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.text.bodyLarge.size
                    font.weight: index % 2 === 0 ? Font.Medium : Font.Normal
                }
            }
        }
        Button {
            id: closeButton
            objectName: "closeShortcutsButton"
            anchors.right: parent.right
            flat: true
            text: "Fechar"
            Accessible.name: text
            onClicked: dialog.close()
        }
    }
}
