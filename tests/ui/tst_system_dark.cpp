// Asking the desktop whether it prefers dark.
#include "ui/system_color_scheme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSystemDark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no session bus to ask, the answer is "no preference" and no bus is started to ask one:
    // libdbus would otherwise run dbus-launch (here a fake one that leaves a mark) for an X display.
    void withoutASessionBusNoneIsStarted() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString mark = dir.filePath(QStringLiteral("launched"));
        QFile fake(dir.filePath(QStringLiteral("dbus-launch")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\ntouch '" + mark.toUtf8() + "'\nexit 1\n");
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("runtime")));

        qputenv("PATH", dir.path().toUtf8() + ':' + qgetenv("PATH"));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toUtf8());
        qputenv("DISPLAY", ":99");

        QObject owner;
        QCOMPARE(platform::systemPrefersDark(&owner, [](bool) {}), std::optional<bool>());
        QVERIFY(!QFile::exists(mark));
    }
};

QTEST_GUILESS_MAIN(TestSystemDark)
#include "tst_system_dark.moc"
