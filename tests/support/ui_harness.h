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
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Items a repeater or a loader made are not always QObject children of the page: walk the scene.
inline void collectItems(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    if (!root)
        return;
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        collectItems(child, name, out);
}

inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    collectItems(root, name, out);
    return out;
}

// The dashboard's window as the program shows it, against a reference server, in a private profile.
class UiHarness {
public:
    explicit UiHarness(ReferenceServer& server) {
        qputenv("XDG_CONFIG_HOME", mProfile.path().toUtf8());
        AuthController::setSecretsInMemory(true);
        PreferenceUtils::close();
        test::await(startUp());
        PreferenceUtils::setString(Settings::ip, server.host());
        PreferenceUtils::setString(Settings::port, server.port());
        registerUi(mEngine);
        mEngine.load(shippedRoot());
        mWindow = qobject_cast<QQuickWindow*>(mEngine.rootObjects().value(0));
        // A read-out of the overlay's state beside the window, not inside it.
        QQmlComponent overlay(&mEngine);
        overlay.setData("import QtQml\nimport Wexo.Ui\nQtObject {\n"
                        "    readonly property string mode: Loading.mode\n"
                        "    readonly property string message: Loading.message\n}\n",
                        QUrl());
        mOverlay.reset(overlay.create());
    }
    ~UiHarness() {
        mEngine.clearComponentCache();
        AuthController::destroyInstance();
    }

    QQuickWindow* window() const { return mWindow; }
    // The window at `size`, shown, with the login on screen: where every test of the shipped program
    // starts.
    [[nodiscard]] bool showLogin(QSize size = {1366, 820}) {
        if (!mWindow)
            return false;
        mWindow->resize(size);
        return QTest::qWaitForWindowExposed(mWindow) && QTest::qWaitFor([this] { return find("login"); });
    }
    QQmlApplicationEngine& engine() { return mEngine; }

    template <class T = QQuickItem> T* find(const char* objectName) const {
        return mWindow ? mWindow->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    }
    // The item once it is on screen: the sales page is built hidden, behind its placeholder.
    QQuickItem* findShown(const char* objectName) const {
        QQuickItem* item = find(objectName);
        return item && item->isVisible() ? item : nullptr;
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
    QString overlayMode() const { return mOverlay->property("mode").toString(); }
    QString overlayMessage() const { return mOverlay->property("message").toString(); }

private:
    QTemporaryDir mProfile;
    QQmlApplicationEngine mEngine;
    QQuickWindow* mWindow = nullptr;
    std::unique_ptr<QObject> mOverlay;
};
