#include "ui/session_bridge.h"

#include "common/wexo_error.h"
#include "session/app_identity.h"
#include "session/auth_controller.h"
#include "session/session_state.h"

#include <QPointer>

namespace {
QCoro::Task<void> signIn(QPointer<SessionBridge> bridge, QString matr, QString senha, QString empresa) {
    QString error;
    try {
        co_await AuthController::instance().logIn(std::move(matr), std::move(senha), std::move(empresa));
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (bridge)
        Q_EMIT bridge->signInFinished(error.isEmpty(), error);
}

QCoro::Task<void> askStatus(QPointer<SessionBridge> bridge) {
    const QString answer = co_await AuthController::instance().status();
    if (bridge)
        Q_EMIT bridge->statusAnswered(answer);
}
} // namespace

SessionBridge::SessionBridge(QObject* parent)
    : QObject(parent)
    , mState(new SessionState(AuthController::instance(), this)) {
    connect(mState, &SessionState::changed, this, &SessionBridge::stateChanged);
    connect(&AuthController::instance(), &AuthController::notice, this, &SessionBridge::notice);
}

SessionBridge::~SessionBridge() = default;

bool SessionBridge::known() const {
    return mState->known();
}
bool SessionBridge::signedIn() const {
    return mState->signedIn();
}
QString SessionBridge::appName() const {
    return AppIdentity::appName();
}
QString SessionBridge::appVersion() const {
    return AppIdentity::appVersion();
}
QString SessionBridge::deviceKey() const {
    return AppIdentity::deviceKey();
}

void SessionBridge::logIn(const QString& matr, const QString& senha, const QString& empresa) {
    signIn(this, matr, senha, empresa);
}

void SessionBridge::logOut() {
    AuthController::instance().logOutNow();
}

void SessionBridge::testConnection() {
    askStatus(this);
}
