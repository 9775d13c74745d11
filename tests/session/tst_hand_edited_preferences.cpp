// The preference file is outside input: a user may edit it by hand, another program may write it. Each
// value an entry's rule refuses reads as the entry's default, each it mends reads mended, wherever it is
// read from, and the log tells it once; nothing but a host and a port number reaches a URL.
#include "sales/sales_charts_order.h"
#include "session/connection_data.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// The lines the preference store logs, kept from the test's output.
class PreferenceLog {
public:
    // Empties the list first because it is static and would still hold the lines of the previous
    // data row.
    PreferenceLog() {
        lines().clear();
        sPrevious = qInstallMessageHandler(&PreferenceLog::handle);
    }
    ~PreferenceLog() { qInstallMessageHandler(sPrevious); }
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }

private:
    // Takes only the store's own log category. Everything else goes on to the handler that was
    // there before, so QTest still sees and prints other messages.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "wexo.preferences") == 0)
            lines().append(message);
        else
            sPrevious(type, context, message);
    }
    // Static because a message handler is a plain function pointer and gets no object. So only one
    // PreferenceLog may exist at a time: a second one would save handle() as its own predecessor,
    // and the next foreign message would recurse without end.
    static inline QtMessageHandler sPrevious = nullptr;
};

QStringList keys(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* key : names)
        list.append(QString::fromLatin1(key));
    return list;
}
} // namespace

// There is no init(): each test writes its own file and then opens the store on it. cleanup()
// closes the store even when a failed check has left the test early.
class TestHandEditedPreferences : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;

private Q_SLOTS:
    void cleanup() { PreferenceUtils::close(); }

    // A row gives the JSON to write, the entry to look at, the value it must read as and whether
    // the log gets a line about it.
    void aValueReadsAsItsEntrysRuleSaysAndIsToldOnce_data() {
        QTest::addColumn<QJsonObject>("file");
        QTest::addColumn<SettingId>("id");
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<bool>("told");

        // Pairs the address under test with a valid port, so a line in the log can only be about
        // the address.
        const auto ip = [](const char* name, const QString& stored, const QString& read, bool told) {
            QTest::newRow(name) << QJsonObject{{u"ip"_qs, stored}, {u"port"_qs, u"8090"_qs}} << SettingId::ip
                                << QVariant(read) << told;
        };
        ip("ip with a user", u"evil.example@127.0.0.1"_qs, QString(), true);
        ip("ip with a path", u"127.0.0.1/x"_qs, QString(), true);
        ip("ip with a port", u"host:99"_qs, QString(), true);
        ip("ip with a blank", u"a b"_qs, QString(), true);
        ip("ip with a scheme", u"http://servidor"_qs, QString(), true);
        ip("ip with a query", u"servidor?x=1"_qs, QString(), true);
        ip("ip with a line break", u"servidor\nHost: x"_qs, QString(), true);
        ip("ip: five parts", u"10.0.0.5.1"_qs, QString(), true);
        ip("ip: a part above 255", u"10.0.0.256"_qs, QString(), true);
        ip("ip: short form", u"127.1"_qs, QString(), true);
        ip("ip: octal part", u"010.0.0.1"_qs, QString(), true);
        ip("ip: one number", u"2130706433"_qs, QString(), true);
        ip("ip: IPv6 with a scope", u"fe80::1%eth0"_qs, QString(), true);
        ip("ip: a label ending in a hyphen", u"servidor-.loja"_qs, QString(), true);
        ip("ip: host name", u"servidor.loja"_qs, u"servidor.loja"_qs, false);
        // The underscore is allowed although DNS host names do not have it, and the capitals are
        // read back as stored.
        ip("ip: Windows machine name", u"SERVIDOR_01"_qs, u"SERVIDOR_01"_qs, false);
        ip("ip: IPv4", u"10.0.0.5"_qs, u"10.0.0.5"_qs, false);
        ip("ip: IPv6", u"::1"_qs, u"::1"_qs, false);
        ip("ip: IPv6 in brackets", u"[fe80::1]"_qs, u"[fe80::1]"_qs, false);

        // Takes a QJsonValue rather than a text, so that a row can also store a JSON number.
        const auto port = [](const char* name, const QJsonValue& stored, const QString& read, bool told) {
            QTest::newRow(name) << QJsonObject{{u"ip"_qs, u"10.0.0.5"_qs}, {u"port"_qs, stored}}
                                << SettingId::port << QVariant(read) << told;
        };
        // The valid range is 1 to 65535. The rows stand on both sides of each edge: 0 and 65536
        // are refused, 1 and 65535 are kept.
        port("port 0", u"0"_qs, QString(), true);
        port("port 65536", u"65536"_qs, QString(), true);
        port("port -1", u"-1"_qs, QString(), true);
        port("port abc", u"abc"_qs, QString(), true);
        // A lenient conversion would read 80 from this row and the next; the rule refuses both
        // texts all the same.
        port("port with a sign", u"+80"_qs, QString(), true);
        port("port with a blank", u"80 "_qs, QString(), true);
        port("port as a number", 8090, QString(), true); // stored as text only
        port("port 1", u"1"_qs, u"1"_qs, false);
        port("port 65535", u"65535"_qs, u"65535"_qs, false);
        // An empty text is stored here, so the entry exists, but it equals the default and there
        // is nothing to tell.
        port("no port", QString(), QString(), false);

        // A faulty list is mended rather than refused: the good keys keep their order, and the
        // result holds each of the six charts once.
        const auto charts = [](const char* name, const QStringList& stored, const QStringList& read,
                               bool told) {
            QTest::newRow(name) << QJsonObject{{u"ordemgraficosvendas"_qs,
                                                QJsonArray::fromStringList(stored)}}
                                << SettingId::ordemGraficosVendas << QVariant(read) << told;
        };
        charts("charts: an unknown key",
               keys({"average_ticket", "nada", "sales_by_product", "monthly_variation", "sales_by_store",
                     "sales_by_seller", "sales_by_payment_method"}),
               keys({"average_ticket", "sales_by_product", "monthly_variation", "sales_by_store",
                     "sales_by_seller", "sales_by_payment_method"}),
               true);
        // Of the two sales_by_store the first keeps its place and the later one goes.
        charts("charts: a key twice",
               keys({"sales_by_store", "sales_by_product", "sales_by_store", "monthly_variation",
                     "sales_by_seller", "average_ticket", "sales_by_payment_method"}),
               keys({"sales_by_store", "sales_by_product", "monthly_variation", "sales_by_seller",
                     "average_ticket", "sales_by_payment_method"}),
               true);
        charts("charts: keys missing", keys({"average_ticket", "sales_by_seller"}),
               keys({"average_ticket", "sales_by_seller", "sales_by_product", "monthly_variation",
                     "sales_by_store", "sales_by_payment_method"}),
               true);
        // Both "x" and the empty key are unknown and go, the second sales_by_seller is a repeat,
        // and the five missing keys are added at the end. Several faults in one value still make a
        // single log line.
        charts("charts: all three", keys({"x", "sales_by_seller", "x", "sales_by_seller", ""}),
               keys({"sales_by_seller", "sales_by_product", "monthly_variation", "sales_by_store",
                     "average_ticket", "sales_by_payment_method"}),
               true);
        // An empty list is the extreme case of missing keys, so it reads as the full default order
        // and is told.
        charts("charts: none", {}, defaultSalesChartsOrder(), true);
        const QStringList reordered = keys({"sales_by_payment_method", "average_ticket", "sales_by_seller",
                                            "sales_by_store", "monthly_variation", "sales_by_product"});
        charts("charts: every key once", reordered, reordered, false);

        // 0 is a choice outside real time (no refresh of its own), not a fault.
        QTest::newRow("interval 0, real time off")
            << QJsonObject{{u"tempoatualizar"_qs, 0}, {u"temporeal"_qs, false}} << SettingId::tempoAtualizar
            << QVariant(0) << false;
        QTest::newRow("interval -1") << QJsonObject{{u"tempoatualizar"_qs, -1}} << SettingId::tempoAtualizar
                                     << QVariant(1) << true;
    }
    // Writes the row's file, opens the store on it and reads the entry by several routes, then
    // checks the URL built from the connection data. The log is counted last, after all those
    // reads.
    void aValueReadsAsItsEntrysRuleSaysAndIsToldOnce() {
        QFETCH(QJsonObject, file);
        QFETCH(SettingId, id);
        QFETCH(QVariant, read);
        QFETCH(bool, told);
        const QString path = mDir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".json"_qs);
        {
            // The inner block closes the file, which puts its content on disk before the store
            // reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(file).toJson());
        }
        // Has to exist before the store opens, or a line logged while loading would be missed.
        PreferenceLog log;
        PreferenceUtils::initAt(path);
        QVERIFY(PreferenceUtils::store()->contains(settingRow(id).key)); // the file was read as JSON

        // Every door reads the same, as often as asked.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(PreferenceUtils::value(id), read);
        // An entry without a DashKeys key passes this loop without a comparison.
        for (DashKeys::Key key : DashKeys::values())
            if (DashKeys::setting(key) == id)
                QCOMPARE(Preferences::get(key), read);
        // Copies the stored entries into ConnectionData, so it has to come before both the
        // comparison and the URL below.
        ConnectionData::load();
        if (id == SettingId::ip || id == SettingId::port)
            QCOMPARE(QVariant(ConnectionData::value(Setting<QString>{id})), read);

        // Whatever the file holds, the URL has a host and a port and nothing else.
        const QUrl url(ConnectionData::baseUrl(ConnectionData::Api::auth), QUrl::StrictMode);
        // StrictMode reports a malformed URL as invalid; the tolerant default would quietly repair
        // some faults and hide them.
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QCOMPARE(url.userInfo(), QString());
        QCOMPARE(url.path(), u"/api/v2"_qs);
        QVERIFY(!url.hasQuery() && !url.hasFragment());
        // QUrl::host() also gives an IPv6 address without its brackets: "[fe80::1]" is compared as
        // "fe80::1". For a refused address both sides are empty.
        if (id == SettingId::ip) // a URL writes host names in lower case
            QCOMPARE(url.host(), read.toString().remove(u'[').remove(u']').toLower());
        // QUrl::port() gives -1 when the URL names no port, which is what a refused or empty entry
        // must lead to.
        if (id == SettingId::port)
            QCOMPARE(url.port(), read.toString().isEmpty() ? -1 : read.toString().toInt());

        // The entry was read at least three times by now, so a warning on each read would show up
        // here as a larger count.
        QCOMPARE(log.lines().size(), told ? 1 : 0);
        if (told)
            QVERIFY2(log.lines().constFirst().startsWith(u"Preference "_qs + settingRow(id).key + u' '),
                     qPrintable(log.lines().constFirst()));
    }

    // Follows one entry through three values: "a b" is read twice and told once, a second bad
    // value is told anew, and a good one adds nothing, which leaves two lines.
    void aMendedEntryIsToldAgainOnlyAfterAnotherSet() {
        const QString path = mDir.filePath(u"again.json"_qs);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"ip\": \"a b\"}");
        }
        PreferenceLog log;
        PreferenceUtils::initAt(path);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), QString());
        QCOMPARE(PreferenceUtils::getString(Settings::ip), QString());
        QCOMPARE(log.lines().size(), 1);
        // Never the value itself unescaped: a line break in it stays inside the one log line.
        PreferenceUtils::setString(Settings::ip, u"x\ny"_qs);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), QString());
        QCOMPARE(log.lines().size(), 2);
        QVERIFY2(log.lines().at(1).contains(u"\"x\\ny\""_qs), qPrintable(log.lines().at(1)));
        PreferenceUtils::setString(Settings::ip, u"servidor"_qs);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), u"servidor"_qs);
        QCOMPARE(log.lines().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestHandEditedPreferences)
#include "tst_hand_edited_preferences.moc"
