#pragma once

#include "await_task.h"
#include "reference_server.h"
#include "session/auth_controller.h"
#include "session/preference_utils.h"

#include <QTemporaryDir>
#include <QTest>

// A fresh preference file pointing at the reference server, and a session kept in memory only.
class SignedIn {
public:
    explicit SignedIn(ReferenceServer& server)
        : mServer(server) {
        AuthController::setSecretsInMemory(true);
    }

    void reset() {
        AuthController::destroyInstance();
        PreferenceUtils::close();
        QFile::remove(mDir.filePath(QStringLiteral("preferences.json")));
        PreferenceUtils::initAt(mDir.filePath(QStringLiteral("preferences.json")));
        PreferenceUtils::setString(Settings::ip, mServer.host());
        PreferenceUtils::setString(Settings::port, mServer.port());
        mServer.clearFaults();
    }

    void signIn(const QString& matr, const QString& senha, const QString& empresa = QStringLiteral("demo")) {
        test::await(AuthController::instance().logIn(matr, senha, empresa));
    }

    // Rights as if the server had sent them, for cases about one right.
    static void setRights(const QString& acesso, int nivel, int diasConsulta = 1, int lojaFunc = 1) {
        PreferenceUtils::setString(Settings::acesso, acesso);
        PreferenceUtils::setInt(Settings::nivel, nivel);
        PreferenceUtils::setInt(Settings::diasConsulta, diasConsulta);
        PreferenceUtils::setInt(Settings::lojaFunc, lojaFunc);
    }

    void finish() {
        AuthController::destroyInstance();
        PreferenceUtils::close();
    }

private:
    ReferenceServer& mServer;
    QTemporaryDir mDir;
};
