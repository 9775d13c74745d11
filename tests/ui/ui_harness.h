#pragma once

#include "await_task.h"
#include "reference_server.h"
#include "session/auth_controller.h"
#include "session/initializers.h"
#include "session/preference_utils.h"
#include "ui/register_ui.h"
#include "ui/startup_look.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The dashboard's window as the program builds it, against a reference server, in a private profile.
// The root adds read-outs of the loading overlay for the checks.
class UiHarness {
public:
    // `rootExtras`: QML added inside the window (e.g. the pages shown after sign-in).
    explicit UiHarness(ReferenceServer& server, const QByteArray& rootExtras = {}) {
        qputenv("XDG_CONFIG_HOME", mProfile.path().toUtf8());
        AuthController::setSecretsInMemory(true);
        PreferenceUtils::close();
        test::await(startUp());
        PreferenceUtils::setString(Settings::ip, server.host());
        PreferenceUtils::setString(Settings::port, server.port());
        registerUi(mEngine);
        mEngine.loadData("import QtQuick\n"
                         "import Wexo.Ui\n"
                         "Dashboard {\n"
                         "    readonly property string overlayMode: Loading.mode\n"
                         "    readonly property string overlayMessage: Loading.message\n"
                         "    MessageBar { objectName: \"messageBar\" }\n" +
                         rootExtras + "\n}\n");
        mWindow = qobject_cast<QQuickWindow*>(mEngine.rootObjects().value(0));
    }
    ~UiHarness() {
        mEngine.clearComponentCache();
        AuthController::destroyInstance();
    }

    QQuickWindow* window() const { return mWindow; }
    QQmlApplicationEngine& engine() { return mEngine; }

    template <class T = QQuickItem> T* find(const char* objectName) const {
        return mWindow ? mWindow->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    }
    // Items in dialogs live on the window's overlay, outside the content tree.
    QQuickItem* findAnywhere(const char* objectName) const {
        if (auto* item = find(objectName))
            return item;
        for (QObject* o :
             mWindow->contentItem()->parent()->findChildren<QObject*>(QString::fromLatin1(objectName)))
            if (auto* item = qobject_cast<QQuickItem*>(o))
                return item;
        return nullptr;
    }
    QString overlayMode() const { return mWindow->property("overlayMode").toString(); }
    QString overlayMessage() const { return mWindow->property("overlayMessage").toString(); }

private:
    QTemporaryDir mProfile;
    QQmlApplicationEngine mEngine;
    QQuickWindow* mWindow = nullptr;
};
