import QtQuick
import Wexo.Ui

// What the header shows in place of its key figures when they could not be loaded: one line that says
// so, and a button that fetches them again.
Row {
    id: failure
    objectName: "headerFailure"
    property string text
    signal retry()

    spacing: Theme.spacing.medium
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    Text {
        objectName: "headerFailureText"
        anchors.verticalCenter: parent.verticalCenter
        text: failure.text
        textFormat: Text.PlainText
        color: Theme.text.bodyLarge.color
        font.pixelSize: Theme.text.bodyLarge.size
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Button {
        objectName: "headerRetryButton"
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        text: "Tentar novamente"
        Accessible.description: failure.text
        onClicked: failure.retry()
    }
}
