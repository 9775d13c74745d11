/*
 * Runs the server binary as a child process, talks to it over HTTP or a bare socket, and reads
 * SQLite files for the values a test expects. The usual path is to start the process, take the
 * base URL from its first output line, sign in for a token and send that token with later
 * requests. Waits on the process and the network have time limits, so a test can be written as
 * plain sequential steps. HTTP failures come back in the answer for the test to judge, whereas a
 * database that will not open or a statement that will not compile ends the test program.
 */
#include "server_harness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

namespace wexo::servertest {

// Discards the result of stop(), so a test that cares about a clean exit has to call stop()
// itself.
ServerProcess::~ServerProcess() {
    stop();
}

// Port 0 leaves the choice of a free port to the system, so the real one is known only from the
// URL the child prints. After a false return, errorOutput() may tell why.
bool ServerProcess::start(const QString& dataDir, const QStringList& extraArgs) {
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(QStringLiteral(WEXO_SERVER_BINARY));
    m_process->setArguments(
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataDir} +
        extraArgs);
    // Keeps error output out of the line that is parsed as the URL, and available for
    // errorOutput().
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start();
    if (!m_process->waitForStarted(10000))
        return false;
    // Generation of the demo data happens before the line; allow for a slow sanitizer build.
    const QDeadlineTimer deadline(120000);
    QByteArray out;
    while (!deadline.hasExpired()) {
        // A false from the wait may just mean that 500 ms went by without output, so it counts as
        // failure only when the process is no longer running.
        if (!m_process->waitForReadyRead(500) && m_process->state() != QProcess::Running)
            return false;
        // Output can arrive in pieces, so it is gathered until the first line is complete.
        out += m_process->readAllStandardOutput();
        const int nl = out.indexOf('\n');
        if (nl >= 0) {
            m_base = QString::fromUtf8(out.left(nl)).trimmed();
            return m_base.startsWith(QStringLiteral("http"));
        }
    }
    return false;
}

// Gives true when there is no process, so a second call does no harm. A child that ignores the
// request to terminate for 20 seconds is killed, and its abnormal exit then gives false.
bool ServerProcess::stop() {
    if (!m_process)
        return true;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(20000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // Must come before the reset, which destroys the process object along with its unread output.
    m_errors += m_process->readAllStandardError();
    const bool clean = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    m_process.reset();
    return clean;
}

// Reading drains the channel, so the text is collected in m_errors and stays available after
// stop().
QString ServerProcess::errorOutput() {
    if (m_process)
        m_errors += m_process->readAllStandardError();
    return QString::fromUtf8(m_errors);
}

Answer Http::send(const QByteArray& method, const QString& url, const Headers& headers,
                  const QByteArray& body) {
    QNetworkRequest request{QUrl(url)};
    for (const auto& h : headers)
        request.setRawHeader(h.first, h.second);
    if (!m_trusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(m_trusted);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = m_nam.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so when it is destroyed at return a pending shot goes with
    // it and cannot touch a deleted reply. abort() emits finished, which ends the wait.
    QTimer::singleShot(60000, &loop, [reply] { reply->abort(); });
    // A reply that had already finished would not emit the signal again, and the loop would then
    // sit until the timeout.
    if (!reply->isFinished())
        loop.exec();
    Answer a;
    // Stays 0 when no HTTP answer arrived; the error field then tells what happened.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.error = reply->error();
    a.contentType = reply->rawHeader("Content-Type");
    a.body = reply->readAll();
    reply->deleteLater();
    return a;
}

// Sends the bytes exactly as given and reads until the announced body is complete, the server
// closes or 60 seconds pass. If no connection is made, the answer keeps its defaults.
RawAnswer rawExchange(const QString& base, const QByteArray& request) {
    const QUrl url(base);
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    RawAnswer a;
    if (!socket.waitForConnected(10000))
        return a;
    socket.write(request);
    QByteArray data;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // Looks for buffered bytes first, so that data which came with the close is still read
        // before the close is reported.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(1000)) {
            if (socket.state() != QAbstractSocket::ConnectedState) {
                a.closedByServer = true;
                break;
            }
            continue;
        }
        data += socket.readAll();
        ++a.reads;
        const int end = data.indexOf("\r\n\r\n");
        if (end < 0)
            continue;
        a.head = data.left(end);
        a.body = data.mid(end + 4);
        // Splitting at the line feed leaves a carriage return at the end, which trimmed() removes;
        // 15 is the length of "content-length:".
        for (const QByteArray& line : a.head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                a.contentLength = line.mid(15).trimmed().toLongLong();
        if (a.contentLength >= 0 && a.body.size() >= a.contentLength)
            break;
    }
    // Without a complete header, whatever did arrive is kept as the head, so a failing test can
    // show it.
    if (a.head.isEmpty()) {
        const int end = data.indexOf("\r\n\r\n");
        a.head = end < 0 ? data : data.left(end);
    }
    return a;
}

QString dataFolder(const QTemporaryDir& fallback) {
    const QString shared = qEnvironmentVariable("WEXO_SERVER_TEST_DATA");
    return shared.isEmpty() ? fallback.path() : shared;
}

Headers dataHeaders(const QString& token, const QByteArray& company) {
    return {{"Content-Type", "application/json"},
            {"WEXO-BD", company},
            {"Authorization", "Bearer " + token.toUtf8()}};
}

QString signIn(Http& http, const QString& base, const QByteArray& company, const QString& matr,
               const QString& senha) {
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("matr"), matr}, {QStringLiteral("senha"), senha}})
            .toJson(QJsonDocument::Compact);
    const Answer a =
        http.post(base + QStringLiteral("/api/v2/auth"),
                  {{"Content-Type", "application/json; charset=utf-8"}, {"WEXO-BD", company}}, body);
    if (a.status != 200)
        return {};
    return a.json().object().value(QStringLiteral("token")).toString();
}

// For example, 15:04:05.678 at an offset of -03:00 is written as 18:04:05.678Z.
QString wireUtc(const QDateTime& t) {
    return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('Z');
}

QString wireLocal(const QDateTime& t) {
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

Ledger::Ledger(const QString& file) {
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(file));
}

Ledger::~Ledger() {
    sqlite3_close(m_db);
}

// Parameters are numbered from 1 in SQL. Those that are not a QString are bound as 64-bit
// integers, so a fraction would be lost.
QList<QVariantList> Ledger::rows(const char* sql, const QVariantList& params) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("bad test SQL: %s", sqlite3_errmsg(m_db));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the byte array
            // is gone before the statement runs.
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
    }
    QList<QVariantList> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // Goes by the type of the stored value, row by row, so one column can yield different
            // QVariant types.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row << QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            default:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        }
        out << row;
    }
    sqlite3_finalize(stmt);
    return out;
}

// A null QVariant stands both for no row and for an SQL NULL.
QVariant Ledger::scalar(const char* sql, const QVariantList& params) const {
    const auto r = rows(sql, params);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

} // namespace wexo::servertest
