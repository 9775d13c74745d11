// The settings table as QML sees it: a property per entry that follows the store, whoever writes it.
#include "session/preference_utils.h"
#include "ui/register_ui.h"
#include "ui/settings_bridge.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {
// A value of the entry's type that differs from what it reads when absent.
QVariant anotherValue(const SettingRow& row) {
    switch (row.type) {
    case SettingType::text:
        return u"10.0.0.9"_qs;
    case SettingType::integer:
        return row.whenAbsent.toInt() + 56;
    case SettingType::boolean:
        return !row.whenAbsent.toBool();
    case SettingType::textList:
        return QStringList{u"average_ticket"_qs, u"sales_by_product"_qs};
    }
    return {};
}
} // namespace

class TestSettingsBridge : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;

private Q_SLOTS:
    void init() {
        const QString path = mDir.filePath(u"preferences.json"_qs);
        QFile::remove(path);
        PreferenceUtils::initAt(path);
    }
    void cleanup() { PreferenceUtils::close(); }

    void everyEntryHasItsOwnProperty() {
        SettingsBridge bridge;
        int shown = 0;
        for (const SettingRow& row : settingRows()) {
            const QMetaProperty property = bridge.propertyOf(row.id);
            QVERIFY2(property.isValid() == !row.reserved, row.name);
            if (row.reserved)
                continue;
            ++shown;
            QVERIFY2(property.hasNotifySignal(), row.name);
            QCOMPARE(property.metaType(), row.whenAbsent.metaType());
            QCOMPARE(property.read(&bridge), row.whenAbsent);
        }
        // Nothing else is offered (objectName comes from QObject).
        QCOMPARE(bridge.metaObject()->propertyCount() - bridge.metaObject()->propertyOffset(), shown);
    }

    void aWriteElsewhereNotifiesOnlyItsProperty_data() {
        QTest::addColumn<SettingId>("id");
        for (const SettingRow& row : settingRows())
            if (!row.reserved)
                QTest::newRow(row.name) << row.id;
    }
    void aWriteElsewhereNotifiesOnlyItsProperty() {
        QFETCH(SettingId, id);
        SettingsBridge bridge;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const SettingRow& row : settingRows())
            spies.push_back(row.reserved ? nullptr
                                         : std::make_unique<QSignalSpy>(
                                               &bridge, bridge.propertyOf(row.id).notifySignal()));

        const QVariant value = anotherValue(settingRow(id));
        PreferenceUtils::setValue(id, value); // not awaited: visible at once
        QCOMPARE(bridge.propertyOf(id).read(&bridge), value);
        for (const SettingRow& row : settingRows())
            if (spies[static_cast<std::size_t>(row.id)])
                QVERIFY2(spies[static_cast<std::size_t>(row.id)]->size() == (row.id == id ? 1 : 0), row.name);
    }

    void qmlBindsToTheStoreAndWritesThrough() {
        QQmlEngine engine;
        registerUi(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "import Wexo.Ui\n"
                          "QtObject {\n"
                          "    readonly property bool ssl: Settings.useSsl\n"
                          "    readonly property string ip: Settings.ip\n"
                          "    function typeIp(text) { Settings.ip = text }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("ssl").toBool(), false);

        PreferenceUtils::setBool(Settings::useSsl, true);
        QCOMPARE(screen->property("ssl").toBool(), true);

        QMetaObject::invokeMethod(screen.get(), "typeIp", Q_ARG(QVariant, u"servidor.loja"_qs));
        QCOMPARE(PreferenceUtils::getString(Settings::ip), u"servidor.loja"_qs);
        QCOMPARE(screen->property("ip").toString(), u"servidor.loja"_qs);
    }
};

QTEST_MAIN(TestSettingsBridge)
#include "tst_settings_bridge.moc"
