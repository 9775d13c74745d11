import QtQuick
import Wexo.Ui

// The small spinner a card shows beside its title while its data is being fetched.
Item {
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
        running: true
    }
}
