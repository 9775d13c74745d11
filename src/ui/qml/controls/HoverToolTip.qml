import QtQuick
import Wexo.Ui

// A hover text made only when it is about to show. A page holds dozens (each legend line, figure and
// button has one) and few are ever shown, while each is a whole popup to build.
Loader {
    id: lazy
    property string text
    // Whether the pointer (or the focus) rests on what the text is about.
    property bool shown: false
    property int delay: 500

    active: shown && text !== ""
    // The linter of Qt 6.4 does not see the document's ids inside a component; `pragma ComponentBehavior:
    // Bound` would let it, but Qt 6.4's Loader then refuses to make the component.
    // qmllint disable unqualified
    sourceComponent: ToolTip {
        parent: lazy.parent
        text: lazy.text
        delay: lazy.delay
        visible: true
    }
    // qmllint enable unqualified
}
