#pragma once

#include "await_task.h"
#include "charts/items/shimmer_clock.h"
#include "session/auth_controller.h"
#include "session/initializers.h"
#include "session/preference_utils.h"
#include "ui/register_ui.h"
#include "ui/size_class.h"
#include "ui/skeleton_bones.h"
#include "ui/system_color_scheme.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using charts::ShimmerClock;

inline const QByteArray imports = "import QtQuick\nimport QtQuick.Layouts\nimport Wexo.Ui\n";

// The colour most of a horizontal run of pixels has: the shimmer's band covers at most a third of it.
inline QColor mostOf(const QImage& image, int y, int from, int to) {
    QList<QRgb> seen;
    for (int x = from; x < to; x += 3)
        seen.append(image.pixel(x, y));
    std::sort(seen.begin(), seen.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    return QColor(seen.at(seen.size() / 2));
}

inline bool near(const QColor& a, const QColor& b, int by = 3) {
    return qAbs(a.red() - b.red()) <= by && qAbs(a.green() - b.green()) <= by &&
           qAbs(a.blue() - b.blue()) <= by;
}

// The dashboard's shared pieces in a window of their own, with the program's QML module and a private
// profile: each test shows a few lines of QML and looks at what they draw and do.
class ControlWindow {
protected:
    QTemporaryDir mProfile;
    std::unique_ptr<QQmlEngine> mEngine;
    std::unique_ptr<QQuickWindow> mWindow;

    // A window holding `body`, shown at `width` × `height`.
    QQuickWindow* show(const QByteArray& body, int width = 1000, int height = 700) {
        QQmlComponent component(mEngine.get());
        component.setData(imports + "Window { color: Theme.background\n" + body + "\n}", QUrl());
        mWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!mWindow) {
            qWarning() << component.errorString();
            return nullptr;
        }
        mWindow->resize(width, height);
        mWindow->show();
        if (!QTest::qWaitForWindowExposed(mWindow.get()))
            return nullptr;
        return mWindow.get();
    }
    template <class T = QQuickItem> T* find(const char* name) const {
        return mWindow->findChild<T*>(QString::fromLatin1(name));
    }
    SystemColorScheme* system() {
        return mEngine->singletonInstance<SystemColorScheme*>(
            qmlTypeId("Wexo.Ui", 1, 0, "SystemColorScheme"));
    }
    QImage grab(const char* shot) {
        QImage image = mWindow->grabWindow();
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS"))
            image.save(qEnvironmentVariable("WEXO_SHOTS") + QLatin1Char('/') + QString::fromLatin1(shot) +
                       QStringLiteral(".png"));
        return image;
    }

    // Once for the test case: a private profile, and a session that is never stored.
    void start() {
        qputenv("XDG_CONFIG_HOME", mProfile.path().toUtf8());
        AuthController::setSecretsInMemory(true);
        PreferenceUtils::close();
        test::await(startUp());
        QAccessible::setActive(true);
    }
    // A fresh engine for each test.
    void open() {
        mEngine = std::make_unique<QQmlEngine>();
        registerUi(*mEngine);
    }
    void close() {
        mWindow.reset();
        mEngine.reset();
        AuthController::destroyInstance();
    }
};
