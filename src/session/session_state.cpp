#include "session/session_state.h"

#include "session/auth_controller.h"

#include <QPointer>

SessionState::SessionState(AuthController& session, QObject* parent)
    : QObject(parent) {
    session.listen([self = QPointer<SessionState>(this)](bool signedIn) {
        if (!self)
            return;
        // Every value is told, even a repeated one: a second "false" still means "show the login".
        self->mKnown = true;
        self->mSignedIn = signedIn;
        Q_EMIT self->changed();
    });
}
