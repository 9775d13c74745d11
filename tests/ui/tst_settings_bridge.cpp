// The settings table as QML sees it: a property per entry that follows the store, whoever writes it.
#include "sales/sales_charts_order.h"
#include "session/preference_utils.h"
#include "ui/register_ui.h"
#include "ui/settings_bridge.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
// A value of the entry's type that differs from what it reads when absent.
QVariant anotherValue(const SettingRow& row) {
    // The result has to read back unchanged, so each case picks a value that also passes the
    // entry's own rule, not merely one that differs.
    switch (row.type) {
    case SettingType::text:
        // A port is stored as text but must be a number from 1 to 65535, so the address used for
        // the other text entries would not do.
        return row.id == SettingId::port ? u"8091"_qs : u"10.0.0.9"_qs;
    case SettingType::integer:
        // Adding a positive amount differs from whatever the default is; a default of 0 gives 56.
        return row.whenAbsent.toInt() + 56;
    case SettingType::boolean:
        return !row.whenAbsent.toBool();
    case SettingType::textList: {
        // Reversing changes the order and keeps the full set of keys, since a list with a key
        // missing is refused.
        QStringList reversed = defaultSalesChartsOrder();
        std::reverse(reversed.begin(), reversed.end());
        return reversed;
    }
    }
    // Reached only by a type outside the cases above; the invalid QVariant then fails the caller's
    // comparison.
    return {};
}
} // namespace

// Each test function, and each data row, runs between init() and cleanup() on a store with no file
// behind it, so entries start out absent. The directory is shared by all tests; only the file in
// it is renewed.
class TestSettingsBridge : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;

private Q_SLOTS:
    // The old file goes before the store opens; otherwise values written by the previous test
    // would be read as this one's starting state.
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
            // Validity must be the exact opposite of `reserved`: a reserved entry that gained a
            // property fails here just as an ordinary one without a property does.
            QVERIFY2(property.isValid() == !row.reserved, row.name);
            if (row.reserved)
                continue;
            // Counted here to be compared below with the properties the bridge itself declares;
            // propertyOffset() takes off the inherited ones.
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
        // Reserved rows get a null spy instead of being skipped, so that a spy's position stays
        // equal to its row's position. The check below indexes by `row.id`, which relies on
        // settingRows() being in SettingId order.
        for (const SettingRow& row : settingRows())
            spies.push_back(row.reserved ? nullptr
                                         : std::make_unique<QSignalSpy>(
                                               &bridge, bridge.propertyOf(row.id).notifySignal()));

        const QVariant value = anotherValue(settingRow(id));
        PreferenceUtils::setValue(id, value); // not awaited: visible at once
        QCOMPARE(bridge.propertyOf(id).read(&bridge), value);
        // One write must give exactly one signal on its own property and none on the others; a
        // second notification for the same write fails too.
        for (const SettingRow& row : settingRows())
            if (spies[static_cast<std::size_t>(row.id)])
                QVERIFY2(spies[static_cast<std::size_t>(row.id)]->size() == (row.id == id ? 1 : 0), row.name);
    }

    void qmlBindsToTheStoreAndWritesThrough() {
        QQmlEngine engine;
        // The QML below imports Wexo.Ui, so the types must be registered before the component is
        // created.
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

        // The binding is checked with no event loop turn in between, so the change signal has to
        // arrive within the call.
        PreferenceUtils::setBool(Settings::useSsl, true);
        QCOMPARE(screen->property("ssl").toBool(), true);

        // Parameters of an untyped QML function are QVariants to the meta-object system, so the
        // argument is passed as one for the call to match.
        QMetaObject::invokeMethod(screen.get(), "typeIp", Q_ARG(QVariant, u"servidor.loja"_qs));
        QCOMPARE(PreferenceUtils::getString(Settings::ip), u"servidor.loja"_qs);
        QCOMPARE(screen->property("ip").toString(), u"servidor.loja"_qs);
    }

    // The forms ask the same rules the reads follow.
    void acceptsWhatReadsBackUnchanged_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ip: host name") << u"ip"_qs << QVariant(u"servidor.loja"_qs) << true;
        QTest::newRow("ip: IPv6") << u"ip"_qs << QVariant(u"fe80::1"_qs) << true;
        // An empty address is accepted, as it is what an unset one reads as.
        QTest::newRow("ip: none") << u"ip"_qs << QVariant(QString()) << true;
        QTest::newRow("ip with a port") << u"ip"_qs << QVariant(u"host:99"_qs) << false;
        QTest::newRow("ip with a user") << u"ip"_qs << QVariant(u"evil.example@127.0.0.1"_qs) << false;
        QTest::newRow("port 8090") << u"port"_qs << QVariant(u"8090"_qs) << true;
        QTest::newRow("port 0") << u"port"_qs << QVariant(u"0"_qs) << false;
        // The first number past the top of the range; with 0 above, both ends are covered.
        QTest::newRow("port 65536") << u"port"_qs << QVariant(u"65536"_qs) << false;
        QTest::newRow("interval 0") << u"tempoAtualizar"_qs << QVariant(0) << true;
        QTest::newRow("interval -1") << u"tempoAtualizar"_qs << QVariant(-1) << false;
        // mid(1) drops the first key, leaving a list that is in order but incomplete.
        QTest::newRow("charts, a key missing")
            << u"ordemGraficosVendas"_qs << QVariant(defaultSalesChartsOrder().mid(1)) << false;
        QTest::newRow("an entry with no rule") << u"empresa"_qs << QVariant(u"a b:c/d"_qs) << true;
        // An unknown name is refused, unlike a known entry that merely has no rule.
        QTest::newRow("no such entry") << u"nada"_qs << QVariant(u"x"_qs) << false;
    }
    void acceptsWhatReadsBackUnchanged() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        SettingsBridge bridge;
        QCOMPARE(bridge.accepts(name, value), accepted);
    }

    void loopbackHosts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        for (const char* host : {"localhost", "LocalHost", "localhost.", "127.0.0.1", "127.8.9.10", "::1",
                                 "[::1]", "0:0:0:0:0:0:0:1"})
            QTest::newRow(host) << QString::fromLatin1(host) << true;
        // The whole host must match: a loopback name or address at the start or end of a longer
        // one does not count. The empty host gets the row name "nothing", as a row needs a
        // readable tag.
        for (const char* host : {"", "10.0.0.5", "128.0.0.1", "servidor", "localhost.example", "my-localhost",
                                 "::2", "127.0.0.1.evil", "evil.example@127.0.0.1"})
            QTest::newRow(*host ? host : "nothing") << QString::fromLatin1(host) << false;
    }
    void loopbackHosts() {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(SettingsBridge().isLoopbackHost(host), loopback);
    }

    void aHandEditedValueReadsTheSameInQml() {
        // init() has already opened a store on this path; it is closed so that the file written
        // next is read afresh by initAt().
        PreferenceUtils::close();
        const QString path = mDir.filePath(u"preferences.json"_qs);
        {
            // The inner scope destroys the QFile, which flushes and closes it, before the store
            // opens the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"ip\": \"127.0.0.1/x\", \"port\": \"65536\", "
                    "\"ordemgraficosvendas\": [\"sales_by_store\", \"nada\"]}");
        }
        PreferenceUtils::initAt(path);
        // A message announced with ignoreMessage() must arrive or the test fails, so these three
        // lines also check that each bad value is warned about. They stand before the QML is
        // created, whose bindings read the entries.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preference ip "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preference port "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preference ordemgraficosvendas "_qs));
        QQmlEngine engine;
        registerUi(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "import Wexo.Ui\n"
                          "QtObject {\n"
                          "    readonly property string ip: Settings.ip\n"
                          "    readonly property string port: Settings.port\n"
                          "    readonly property var charts: Settings.ordemGraficosVendas\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("ip").toString(), QString());
        QCOMPARE(screen->property("port").toString(), QString());
        QStringList charts = defaultSalesChartsOrder();
        // The list is repaired rather than dropped: the known key keeps its first place, "nada"
        // goes, and the missing keys follow in default order. With defaults a, b, sales_by_store,
        // c the result would be sales_by_store, a, b, c.
        charts.move(charts.indexOf(u"sales_by_store"_qs), 0);
        QCOMPARE(screen->property("charts").toStringList(), charts);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestSettingsBridge)
#include "tst_settings_bridge.moc"
