#pragma once

#include <QObject>

class AuthController;

// The signed-in state as QML reads it: unknown until the session's first value, then signed in or out.
// It is the session's one listener.
class SessionState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
public:
    explicit SessionState(AuthController& session, QObject* parent = nullptr);

    bool known() const { return mKnown; }
    bool signedIn() const { return mSignedIn; }

Q_SIGNALS:
    void changed();

private:
    bool mKnown = false;
    bool mSignedIn = false;
};
