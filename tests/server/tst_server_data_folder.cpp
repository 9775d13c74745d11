// The data folder and what the server writes in it are for the server's user only, whatever the
// mask it was started with.
#include "reference_server.h"
#include "test_day.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The permission bits of `path`, its own even when it is a link; -1 when it is not there.
int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

struct Run {
    int exitCode = -1;
    QString errors;
};

// `wexo-server --generate-only` on `folder`, on the test day.
Run prepare(const QString& folder) {
    QProcess server;
    server.start(QStringLiteral(WEXO_SERVER_BINARY),
                 {u"--generate-only"_s, u"--data"_s, folder, u"--today"_s, testday::serverMoment()});
    Run run;
    if (!server.waitForFinished(120000))
        return run;
    run.exitCode = server.exitStatus() == QProcess::NormalExit ? server.exitCode() : -1;
    run.errors = QString::fromUtf8(server.readAllStandardError());
    return run;
}

// Sets the process's mask for as long as it lives, so that the servers it starts inherit it.
class Umask {
public:
    explicit Umask(mode_t mask)
        : mOld(::umask(mask)) {}
    ~Umask() { ::umask(mOld); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    const mode_t mOld;
};

} // namespace

class DataFolderTest : public QObject {
    Q_OBJECT

    // Databases of the test day to copy from: the suite's, or made here when run alone.
    QString mSource;
    std::unique_ptr<QTemporaryDir> mOwnSource;

    // A folder as an older server left it: databases and a tokens file open to all, the folder too.
    bool fillAsOlderServer(const QString& folder) {
        if (!QDir().mkpath(folder))
            return false;
        for (const QString& name : {u"demo.db"_s, u"filial.db"_s})
            if (!QFile::copy(mSource + u'/' + name, folder + u'/' + name))
                return false;
        QFile tokens(folder + u"/tokens-8090.sqlite"_s);
        if (!tokens.open(QIODevice::WriteOnly))
            return false;
        tokens.close();
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther;
        for (const QString& name : {u"demo.db"_s, u"filial.db"_s, u"tokens-8090.sqlite"_s})
            if (!QFile::setPermissions(folder + u'/' + name, open))
                return false;
        return QFile::setPermissions(folder, open | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                 QFileDevice::ExeOther);
    }

private slots:
    void initTestCase() {
        mSource = qEnvironmentVariable("WEXO_SERVER_TEST_DATA");
        if (mSource.isEmpty()) {
            mOwnSource = std::make_unique<QTemporaryDir>();
            mSource = mOwnSource->path();
            QCOMPARE(prepare(mSource).exitCode, 0);
        }
    }

    void aNewFolder_isTheServersUserOnly() {
        const Umask mask(022);
        QTemporaryDir root;
        const QString data = root.filePath(u"a/b"_s);
        const Run run = prepare(data);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(modeOf(root.filePath(u"a"_s)), 0700);
        QCOMPARE(modeOf(data), 0700);
        const QStringList files = QDir(data).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(files.contains(u"demo.db"_s) && files.contains(u"filial.db"_s));
        for (const QString& name : files)
            QVERIFY2(modeOf(data + u'/' + name) == 0600, qPrintable(name));

        // The sessions the running server writes, with SQLite's companions.
        ReferenceServer server({}, data, ReferenceServer::Control::off);
        const QString tokens = data + u"/tokens-"_s + server.port() + u".sqlite"_s;
        QCOMPARE(modeOf(tokens), 0600);
        for (const QString& companion : {u"-wal"_s, u"-shm"_s})
            QVERIFY(modeOf(tokens + companion) == 0600 || modeOf(tokens + companion) == -1);
        QVERIFY(server.stop());
    }

    void anOlderOpenFolder_isClosedWhenItIsTheServersOnly_data() {
        QTest::addColumn<bool>("foreignFile");
        QTest::addColumn<int>("folderMode");
        QTest::newRow("the server's files only") << false << 0700;
        // Someone keeps other things there: the folder is theirs to close, the databases still are not open.
        QTest::newRow("with a file of another kind") << true << 0755;
    }
    void anOlderOpenFolder_isClosedWhenItIsTheServersOnly() {
        QFETCH(bool, foreignFile);
        QFETCH(int, folderMode);
        const Umask mask(022);
        QTemporaryDir root;
        const QString data = root.filePath(u"data"_s);
        QVERIFY(fillAsOlderServer(data));
        if (foreignFile) {
            QFile notes(data + u"/notas.txt"_s);
            QVERIFY(notes.open(QIODevice::WriteOnly));
        }
        const Run run = prepare(data);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(modeOf(data), folderMode);
        QCOMPARE(run.errors.contains(u"mantida como está"_s), foreignFile);
        for (const QString& name : {u"demo.db"_s, u"filial.db"_s, u"tokens-8090.sqlite"_s})
            QVERIFY2(modeOf(data + u'/' + name) == 0600, qPrintable(name));
        if (foreignFile)
            QCOMPARE(modeOf(data + u"/notas.txt"_s), 0644);
    }

    // What a start removes of the files named like partial ones: while another server may be
    // generating, none; else those the server's own generation names, and nothing else.
    void partialFiles_goOnlyWhenNoGenerationRuns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stale");
        QTest::newRow("demo") << u"demo.db.partial-0badf00d"_s << true;
        QTest::newRow("filial") << u"filial.db.partial-12345678"_s << true;
        QTest::newRow("seven digits") << u"demo.db.partial-1234567"_s << false;
        QTest::newRow("nine digits") << u"demo.db.partial-123456789"_s << false;
        QTest::newRow("upper-case digits") << u"demo.db.partial-0BADF00D"_s << false;
        QTest::newRow("a tail after") << u"demo.db.partial-0badf00d.txt"_s << false;
        QTest::newRow("not a database") << u"notas.partial-12345678"_s << false;
        QTest::newRow("a company database") << u"demo.db"_s << false;
    }
    void partialFiles_goOnlyWhenNoGenerationRuns() {
        QFETCH(QString, name);
        QFETCH(bool, stale);
        QTemporaryDir root;
        const QString data = root.filePath(u"data"_s);
        QVERIFY(fillAsOlderServer(data));
        const QString path = data + u'/' + name;
        if (!QFile::exists(path)) {
            QFile partial(path);
            QVERIFY(partial.open(QIODevice::WriteOnly));
            partial.write(QByteArray(4096, 'x'));
        }
        // Nor a folder or a link of that name, nor what a link points to.
        const QString folderNamed = data + u"/outra.db.partial-aaaaaaaa"_s;
        QVERIFY(QDir().mkdir(folderNamed));
        const QString outside = root.filePath(u"outside.db.partial-bbbbbbbb"_s);
        QFile target(outside);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        QVERIFY(QFile::link(outside, data + u"/link.db.partial-bbbbbbbb"_s));

        {
            // Another server generating in this folder holds the lock shared.
            const int fd = ::open(QFile::encodeName(data + u"/generation.lock"_s).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::flock(fd, LOCK_SH), 0);
            const Run whileGenerating = prepare(data);
            ::close(fd);
            QVERIFY2(whileGenerating.exitCode == 0, qPrintable(whileGenerating.errors));
            QVERIFY(QFile::exists(path));
        }

        const Run run = prepare(data);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(QFile::exists(path), !stale);
        QVERIFY(QFileInfo(folderNamed).isDir());
        QVERIFY(QFileInfo(data + u"/link.db.partial-bbbbbbbb"_s).isSymLink());
        QVERIFY(QFile::exists(outside));
        for (const QString& company : {u"demo.db"_s, u"filial.db"_s})
            QVERIFY(QFile::exists(data + u'/' + company));
    }
};

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_server_data_folder.moc"
