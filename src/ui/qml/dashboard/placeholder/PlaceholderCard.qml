import QtQuick
import Wexo.Ui

// A card of the placeholder layouts: its title and lines are never read, they only give the bones
// their lengths.
DashboardCard {
    title: "titlekajflejfaliejfaijsefl"
    spacing: 15
    cardHeight: 350

    Flickable {
        contentHeight: lines.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: lines
            Repeater {
                model: [16, 27, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34]
                Text {
                    required property int modelData
                    text: "A".repeat(modelData)
                    font.pixelSize: Theme.text.bodyMedium.size
                    color: Theme.colors.onSurface
                }
            }
        }
    }
}
