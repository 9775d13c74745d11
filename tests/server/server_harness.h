#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <memory>

struct sqlite3;

namespace wexo::servertest {

// One wexo-server child process on a free loopback port.
class ServerProcess {
public:
    ~ServerProcess();
    // Starts the server over dataDir and waits for the base URL it prints; false on failure.
    bool start(const QString& dataDir, const QStringList& extraArgs = {});
    // Stops it with SIGTERM; true when it exited cleanly (the sanitizers found nothing).
    bool stop();
    QString base() const { return m_base; }
    QString errorOutput();

private:
    std::unique_ptr<QProcess> m_process;
    QString m_base;
    QByteArray m_errors;
};

struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray body;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Synchronous HTTP through QNetworkAccessManager, bounded so a stuck server fails the test.
class Http {
public:
    // Trust these certificates (only these) for HTTPS.
    void trust(const QList<QSslCertificate>& certificates) { m_trusted = certificates; }
    Answer send(const QByteArray& method, const QString& url, const Headers& headers = {},
                const QByteArray& body = {});
    Answer get(const QString& url, const Headers& headers = {}) { return send("GET", url, headers); }
    Answer post(const QString& url, const Headers& headers = {}, const QByteArray& body = {}) {
        return send("POST", url, headers, body);
    }

private:
    QNetworkAccessManager m_nam;
    QList<QSslCertificate> m_trusted;
};

// A raw answer read off a socket, for what QNetworkAccessManager hides.
struct RawAnswer {
    QByteArray head;
    QByteArray body;
    qint64 contentLength = -1;
    bool closedByServer = false;
    int reads = 0;
};
RawAnswer rawExchange(const QString& base, const QByteArray& request);

// The demo data folder shared by the suite (prepared once by ctest), else the given fresh one.
QString dataFolder(const QTemporaryDir& fallback);

Headers dataHeaders(const QString& token, const QByteArray& company = "demo");
QString signIn(Http& http, const QString& base, const QByteArray& company, const QString& matr,
               const QString& senha);

// Date-time texts as the dashboard writes them in paths.
QString wireUtc(const QDateTime& t);
QString wireLocal(const QDateTime& t);

// Read-only SQL over a generated company database: the expectations of the tests.
class Ledger {
public:
    explicit Ledger(const QString& file);
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;
    QList<QVariantList> rows(const char* sql, const QVariantList& params = {}) const;
    QVariant scalar(const char* sql, const QVariantList& params = {}) const;

private:
    sqlite3* m_db = nullptr;
};

} // namespace wexo::servertest
