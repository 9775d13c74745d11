import QtQuick
import Wexo.Ui

// The application window: title, theme, the session router, the window's own message bar and the
// loading overlay above every page and dialog.
Window {
    id: window
    title: "WEXO Dashboard"
    minimumWidth: 320
    minimumHeight: 480
    // Within the screen there is, or where the user left it on this setup of screens.
    readonly property rect firstPlace: WindowPlacement.firstGeometry(minimumWidth, minimumHeight)
    x: firstPlace.x
    y: firstPlace.y
    width: firstPlace.width
    height: firstPlace.height
    visible: true
    Component.onCompleted: WindowPlacement.follow(window)
    color: Theme.background

    // The pages shown after sign-in. Read by address when somebody signs in, so that the login's
    // first frame does not wait for every page of the program to be read.
    property Component app: home
    Component {
        id: home
        Loader {
            focus: true
            source: "App.qml"
        }
    }

    AuthRouter {
        anchors.fill: parent
        child: window.app
    }

    // Messages that outlive the pages, such as how a sign-out went: still there on the login screen.
    // Read by address with the first message, so that the login's first frame does not wait for it.
    Loader {
        id: windowBar
        anchors.fill: parent
        z: 900
        function loadOnFirstMessage() {
            if (WindowMessages.showing && status === Loader.Null)
                setSource("MessageBar.qml", {"objectName": "windowMessageBar", "messages": WindowMessages});
        }
        Component.onCompleted: loadOnFirstMessage()
        Connections {
            target: WindowMessages
            function onCurrentChanged() { windowBar.loadOnFirstMessage() }
        }
    }

    // Built when it first shows, by address like the bar above, so that the login's first frame does
    // not wait for it; it stays from then on.
    Loader {
        active: Loading.shown
        source: "LoadingOverlay.qml"
        // Once built it stays: the overlay hides itself, and hands the keyboard back as it goes.
        onLoaded: active = true
    }
}
