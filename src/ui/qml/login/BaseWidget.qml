import QtQuick

// Gives a form element 4 pixels of room on every side, so stacked fields stand 8 apart.
Item {
    default property Item content
    implicitWidth: content ? content.implicitWidth + 8 : 8
    implicitHeight: content ? content.implicitHeight + 8 : 8
    onContentChanged: if (content) {
        content.parent = this;
        content.x = 4;
        content.y = 4;
        content.width = Qt.binding(() => width - 8);
    }
}
