import QtQuick
import Wexo.Ui

// What a card shows in place of its chart when its data could not be loaded: one line that says so,
// and a button that fetches that data again.
Column {
    id: failure
    objectName: "cardFailure"
    property string text
    signal retry()

    spacing: Theme.spacing.medium
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    Text {
        objectName: "failureText"
        width: failure.width
        text: failure.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.text.bodyLarge.color
        font.pixelSize: Theme.text.bodyLarge.size
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Button {
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        flat: true
        text: "Tentar novamente"
        Accessible.description: failure.text
        onClicked: failure.retry()
    }
}
