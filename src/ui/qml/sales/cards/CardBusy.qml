import QtQuick
import Wexo.Ui

// The small spinner a card shows beside its title while its data is being fetched.
Item {
    id: busy
    objectName: "cardBusy"
    implicitWidth: spinner.implicitWidth + 20
    implicitHeight: spinner.implicitHeight
    Accessible.role: Accessible.Animation
    Accessible.name: "Carregando"

    BusyIndicator {
        id: spinner
        x: 10
        implicitWidth: 24
        implicitHeight: 24
        // Between loads the card's title row lets go of this item, which stays "visible" without a
        // parent: a spinner still running then would keep the window drawing.
        running: busy.parent !== null
    }
}
