/*
 * Checks the preference store on real files in a temporary folder, mostly through the
 * PreferenceUtils functions. A set changes the value in memory at once and announces it; the file
 * is written later, from the event loop, and the returned task says whether that worked. The tests
 * therefore control when the loop runs, and reopen the store or read the JSON themselves to see
 * what was saved. The others cover damaged files, entries of a wrong type and a folder that cannot
 * be written.
 */
#include "session/connection_data.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile creates no folders, so the one in the path must exist. A failed QVERIFY returns from this
// helper only; the calling test runs on, already marked as failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestPreferenceStore : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;
    QString mPath;

private Q_SLOTS:
    // Each test starts without a file. cleanup() has closed the previous store by then, which
    // matters because closing saves pending values: a store still open could bring the removed
    // file back.
    void init() {
        QVERIFY(mDir.isValid());
        mPath = mDir.filePath(QStringLiteral("WEXO/WEXODashboard/preferences.json"));
        QFile::remove(mPath);
        QFile::remove(mPath + QStringLiteral(".bad"));
        PreferenceUtils::initAt(mPath);
    }
    void cleanup() { PreferenceUtils::close(); }

    void firstRunReadsTheDefaults() {
        for (Setting<QString> key :
             {Settings::ip, Settings::port, Settings::empresa, Settings::acesso, Settings::menus})
            QCOMPARE(PreferenceUtils::getString(key), QString());
        QCOMPARE(PreferenceUtils::getBool(Settings::useSsl), false);
        // getBool() turns an absent entry into false; the next line shows that nothing is stored.
        QCOMPARE(PreferenceUtils::getBool(Settings::salvarSessao), false);
        QCOMPARE(PreferenceUtils::getBoolOrNull(Settings::salvarSessao), std::nullopt);
        QCOMPARE(PreferenceUtils::getInt(Settings::nivel), 1);
        QCOMPARE(PreferenceUtils::getInt(Settings::lojaFunc), 1);
        // Reading defaults must not create a file.
        QVERIFY(!QFile::exists(mPath));
    }

    void aSetIsReadBackBeforeItReachesTheDisk() {
        // Nobody waits for the write, as the configuration dialog does before asking the server.
        PreferenceUtils::setString(Settings::ip, u"10.0.0.5"_qs);
        PreferenceUtils::setBool(Settings::salvarSessao, true);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), u"10.0.0.5"_qs);
        QCOMPARE(PreferenceUtils::getBoolOrNull(Settings::salvarSessao), std::optional<bool>(true));
        ConnectionData::load();
        QCOMPARE(ConnectionData::value(Settings::ip), u"10.0.0.5"_qs);
        // No event loop has run since the sets, so the write is still pending. QTRY_VERIFY runs
        // the loop while it waits, and that lets the write happen.
        QVERIFY(!QFile::exists(mPath));
        QTRY_VERIFY(QFile::exists(mPath));
    }

    void setsOfOneTurnShareOneWrite() {
        QSignalSpy writes(PreferenceUtils::store(), &PreferenceStore::flushed);
        // The three sets follow each other with no turn of the event loop between them. The first
        // waitFor() runs the loop, and one write then completes all three tasks with true.
        auto a = PreferenceUtils::setString(Settings::ip, u"a"_qs);
        auto b = PreferenceUtils::setString(Settings::port, u"8090"_qs);
        auto c = PreferenceUtils::setInt(Settings::nivel, 3);
        QVERIFY(QCoro::waitFor(a));
        QVERIFY(QCoro::waitFor(b));
        QVERIFY(QCoro::waitFor(c));
        QCOMPARE(writes.size(), 1);
    }

    void aChangeIsAnnouncedWithItsEntry() {
        // The notifier belongs to PreferenceUtils and not to one store, so this spy goes on
        // working after initAt() below replaces the store.
        QSignalSpy changes(&PreferenceUtils::notifier(), &PreferenceNotifier::changed);
        PreferenceUtils::setString(Settings::ip, u"a"_qs);
        PreferenceUtils::setString(Settings::ip, u"a"_qs);       // the same value: nothing changed
        PreferenceUtils::setInt(Settings::nivel, 1);             // reads as before, but is stored now
        PreferenceUtils::store()->setText(u"lista"_qs, u"x"_qs); // not an entry of the table
        // Four sets make two announcements: the first ip, and nivel, which was absent until now.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).at(0).value<SettingId>(), SettingId::ip);
        QCOMPARE(changes.at(1).at(0).value<SettingId>(), SettingId::nivel);

        // Another store changes what every entry reads.
        changes.clear();
        PreferenceUtils::initAt(mDir.filePath(u"other.json"_qs));
        // One signal for each row of the table, whether or not its value differs between the two
        // stores.
        QCOMPARE(changes.size(), qsizetype(settingRows().size()));
    }

    void valuesSurviveARestartWithTheirTypes() {
        PreferenceUtils::setString(Settings::port, u"8090"_qs);
        PreferenceUtils::setInt(Settings::nivel, 3);
        QVERIFY(QCoro::waitFor(PreferenceUtils::setBool(Settings::useSsl, true)));
        QVERIFY(QCoro::waitFor(PreferenceUtils::store()->setTextList(u"lista"_qs, {u"a"_qs, u"b"_qs})));
        PreferenceUtils::setString(Settings::ip, u"servidor"_qs); // not awaited: closing must still save it
        PreferenceUtils::close();

        // Parses the file directly, since reading through the store could hide a value saved under
        // the wrong JSON type.
        const QJsonObject json = QJsonDocument::fromJson(readAll(mPath)).object();
        QVERIFY(json.value(u"port"_qs).isString());
        QCOMPARE(json.value(u"nivel"_qs).toVariant().typeId(), QMetaType::LongLong);
        QVERIFY(json.value(u"usessl"_qs).isBool());
        QVERIFY(json.value(u"lista"_qs).isArray());

        // Opens a new store on the same path, so the values below can come only from the file.
        PreferenceUtils::initAt(mPath);
        QCOMPARE(PreferenceUtils::getString(Settings::port), u"8090"_qs);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), u"servidor"_qs);
        QCOMPARE(PreferenceUtils::getInt(Settings::nivel), 3);
        QCOMPARE(PreferenceUtils::getBool(Settings::useSsl), true);
        QCOMPARE(PreferenceUtils::store()->textList(u"lista"_qs),
                 std::optional<QStringList>({u"a"_qs, u"b"_qs}));
    }

    void connectionDataOverwritesEveryEntry() {
        PreferenceUtils::setString(Settings::ip, u"host"_qs);
        PreferenceUtils::setString(Settings::port, QString());
        // Puts a marker in every entry. One that load() skipped would still show it afterwards,
        // even an entry with nothing stored, which has to become empty.
        for (auto& [key, value] : ConnectionData::data())
            value = u"changed in memory"_qs;
        ConnectionData::load();
        QStringList keys;
        for (const auto& [key, value] : ConnectionData::data()) {
            keys << key;
            QCOMPARE(value, key == u"ip"_qs ? u"host"_qs : QString());
        }
        QCOMPARE(keys, (QStringList{u"ip"_qs, u"port"_qs, u"ipbanco"_qs, u"bancodados"_qs, u"portabanco"_qs,
                                    u"username"_qs, u"password"_qs}));
    }

    void aDamagedFileIsKeptAsideAndReadsAsDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cut short") << QByteArray("{\"ip\": \"10.0.0.");
        QTest::newRow("not an object") << QByteArray("[\"ip\", \"10.0.0.5\"]");
        // The explicit length is needed: without it the array would end at the first NUL and be
        // empty.
        QTest::newRow("not text") << QByteArray("\x00\x01\x02", 3);
    }
    void aDamagedFileIsKeptAsideAndReadsAsDefaults() {
        QFETCH(QByteArray, content);
        // The store reads its file on opening, so the one from init() is closed before the damaged
        // content is put in place.
        PreferenceUtils::close();
        writeFile(mPath, content);

        // Announced before initAt() because the warning comes while the file is being opened.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preference file .* is unreadable"_qs));
        PreferenceUtils::initAt(mPath);
        QCOMPARE(PreferenceUtils::getString(Settings::ip), QString());
        QCOMPARE(readAll(mPath + u".bad"_qs), content);

        QVERIFY(QCoro::waitFor(PreferenceUtils::setString(Settings::ip, u"novo"_qs)));
        // The new value goes to a new file at the usual path, and the copy set aside keeps its
        // bytes.
        QCOMPARE(readAll(mPath + u".bad"_qs), content);
        QCOMPARE(QJsonDocument::fromJson(readAll(mPath)).object().value(u"ip"_qs).toString(), u"novo"_qs);
    }

    // A value of the wrong type is not converted: the text "3" for nivel reads as the default 1,
    // not as 3. Each warning is announced just before the first read of its entry, because it is
    // logged on reading and not on loading.
    void aHandEditedEntryOfAnotherTypeReadsAsTheDefault() {
        PreferenceUtils::close();
        writeFile(
            mPath,
            "{\"nivel\": \"3\", \"usessl\": \"yes\", \"ip\": 5, \"lojafunc\": 2.5, \"diasconsulta\": 7.0}");
        PreferenceUtils::initAt(mPath);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preference nivel is not an integer"_qs));
        QCOMPARE(PreferenceUtils::getInt(Settings::nivel), 1);
        QCOMPARE(PreferenceUtils::getInt(Settings::nivel), 1); // warned once only
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preference usessl is not a boolean"_qs));
        QCOMPARE(PreferenceUtils::getBoolOrNull(Settings::useSsl), std::nullopt);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preference ip is not a text"_qs));
        QCOMPARE(PreferenceUtils::getString(Settings::ip), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preference lojafunc is not an integer"_qs));
        QCOMPARE(PreferenceUtils::getInt(Settings::lojaFunc), 1);
        // JSON has one number type, so 7.0 counts as the integer 7 and brings no warning, while
        // 2.5 above has a fraction and is refused.
        QCOMPARE(PreferenceUtils::getInt(Settings::diasConsulta), 7);
        // Writing the right type mends the entry.
        PreferenceUtils::setInt(Settings::nivel, 3);
        QCOMPARE(PreferenceUtils::getInt(Settings::nivel), 3);
    }

    void anUnwritableFolderKeepsValuesInMemory() {
        // A plain file where the folder should be: no write can succeed, even as root.
        PreferenceUtils::close();
        // With "blocked" being a file, the path below it can never be created.
        writeFile(mDir.filePath(u"blocked"_qs), "x");
        const QString path = mDir.filePath(u"blocked/preferences.json"_qs);
        PreferenceUtils::initAt(path);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Preferences kept in memory only"_qs));
        // The task ends with false instead of throwing, and the value stays readable, as the last
        // two checks show.
        QCOMPARE(QCoro::waitFor(PreferenceUtils::setString(Settings::ip, u"a"_qs)), false);
        QCOMPARE(QCoro::waitFor(PreferenceUtils::setString(Settings::port, u"1"_qs)),
                 false); // no second warning
        QCOMPARE(PreferenceUtils::getString(Settings::ip), u"a"_qs);
        QCOMPARE(PreferenceUtils::getString(Settings::port), u"1"_qs);
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preference_store.moc"
