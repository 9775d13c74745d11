import QtQuick
import Wexo.Ui

// The title of a dashboard dialog: centred, large on desktops, smaller on tablets and phones.
Text {
    id: title
    property real topSpace: 0
    readonly property var style: SizeClass.isPhone || SizeClass.isTablet ? Theme.text.titleLarge
                                                                          : Theme.text.headlineLarge
    textFormat: Text.PlainText
    topPadding: topSpace
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    color: style.color
    font.pixelSize: style.size
    font.weight: style.weight
    font.letterSpacing: style.letterSpacing
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
