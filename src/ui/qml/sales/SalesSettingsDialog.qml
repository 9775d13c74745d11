import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// The sales settings in a modal dialog, closed by a click outside it or Esc; it has no buttons.
Dialog {
    id: dialog
    objectName: "salesSettingsDialog"
    property SalesController controller
    readonly property bool wide: SizeClass.isDesktop || SizeClass.isDesktopMedium

    // 800 on the desktops; elsewhere the window less the usual dialog insets.
    width: wide ? 800 : Math.max(0, (parent ? parent.width : 0) - 80)
    padding: 25
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    onAboutToShow: settings.reset()

    contentItem: SalesSettings {
        id: settings
        controller: dialog.controller
        shownBy: dialog
    }
}
