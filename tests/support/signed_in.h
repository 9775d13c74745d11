#pragma once

#include "await_task.h"
#include "common/clock.h"
#include "reference_server.h"
#include "session/auth_controller.h"
#include "session/preference_utils.h"
#include "test_day.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// A fresh preference file pointing at the reference server, and a session kept in memory only.
class SignedIn {
public:
    explicit SignedIn(ReferenceServer& server)
        : mServer(server) {
        AuthController::setSecretsInMemory(true);
    }

    // Before each case: no session, a fresh profile, the test day's clock, and a server without faults
    // that counts from zero.
    void reset() {
        testday::useClock();
        AuthController::destroyInstance();
        PreferenceUtils::close();
        QFile::remove(mDir.filePath(QStringLiteral("preferences.json")));
        PreferenceUtils::initAt(mDir.filePath(QStringLiteral("preferences.json")));
        PreferenceUtils::setString(Settings::ip, mServer.host());
        PreferenceUtils::setString(Settings::port, mServer.port());
        mServer.clearFaults();
        mServer.resetCounters();
    }

    // Entries written into the file by hand, as a user or another program might, then read afresh.
    void handEdit(const QJsonObject& entries) {
        const QString path = mDir.filePath(QStringLiteral("preferences.json"));
        PreferenceUtils::close();
        QFile file(path);
        QJsonObject json;
        if (file.open(QIODevice::ReadOnly))
            json = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            json.insert(it.key(), it.value());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot edit %s", qPrintable(path));
        file.write(QJsonDocument(json).toJson());
        file.close();
        PreferenceUtils::initAt(path);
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
