import QtQuick
import Wexo.Ui

// Placeholder for whatever it holds: while `active` the content is hidden and unusable, and in its
// place each text is a rounded bar of its length and each other shape a grey box, under the shimmer
// every bone on screen shares. The content keeps its layout, so the bones take its shape.
Item {
    id: root
    property bool active: false
    default property alias content: holder.data
    // Sized by its first child when not sized by its parent.
    readonly property Item held: holder.children.length > 0 ? holder.children[0] : null
    implicitWidth: held ? held.implicitWidth : 0
    implicitHeight: held ? held.implicitHeight : 0

    Item {
        id: holder
        objectName: "skeletonContent"
        anchors.fill: parent
        opacity: root.active ? 0 : 1
        enabled: !root.active
    }
    SkeletonBones {
        objectName: "skeletonBones"
        anchors.fill: parent
        target: holder
        dark: Theme.dark
        visible: root.active
    }
}
