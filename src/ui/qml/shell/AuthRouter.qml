import QtQuick
import Wexo.Ui

// Shows the login flow while nobody is signed in and the application's pages while somebody is; a
// progress indicator until the session has said which.
Item {
    id: router
    // The pages shown while signed in; without one, a button to sign out.
    property Component child: null

    // Here and not in the login screen, which is gone by the time a successful sign-in ends: the
    // overlay must never stay up.
    Connections {
        target: Session
        function onSignInFinished(ok, errorText) {
            Loading.dismiss();
            if (!ok)
                Loading.showError(errorText);
        }
        // Told once, e.g. that "Continuar logado" cannot be kept on this computer.
        function onNotice(text) { Loading.showInfo(text) }
    }

    // Only while the session is unknown, which is seldom long enough to be drawn.
    Loader {
        anchors.centerIn: parent
        active: !Session.known
        sourceComponent: BusyIndicator {
            objectName: "routerProgress"
            running: true
        }
    }

    Loader {
        objectName: "signedOutFlow"
        anchors.fill: parent
        active: Session.known && !Session.signedIn
        sourceComponent: Login {}
    }

    Loader {
        objectName: "signedInPages"
        anchors.fill: parent
        active: Session.known && Session.signedIn
        sourceComponent: router.child !== null ? router.child : logoutOnly
    }

    Component {
        id: logoutOnly
        Item {
            Button {
                anchors.centerIn: parent
                text: "Logout"
                onClicked: Session.logOut()
            }
        }
    }
}
