import QtQuick
import Wexo.Ui

// What a card shows when its data came back without entries.
Text {
    objectName: "noData"
    text: "Sem dados a serem exibidos"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    color: Theme.text.bodyLarge.color
    font.pixelSize: Theme.text.bodyLarge.size
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
