#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QSslCertificate>
#include <QString>

// Plain HTTP outside the program's own client, to read a server as it is.
namespace test {

struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray body;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Synchronous requests through QNetworkAccessManager, bounded so that a stuck server fails the test.
class Http {
public:
    // Trust these certificates (only these) for HTTPS.
    void trust(const QList<QSslCertificate>& certificates) { mTrusted = certificates; }
    Answer send(const QByteArray& method, const QString& url, const Headers& headers = {},
                const QByteArray& body = {});
    Answer get(const QString& url, const Headers& headers = {}) { return send("GET", url, headers); }
    Answer post(const QString& url, const Headers& headers = {}, const QByteArray& body = {}) {
        return send("POST", url, headers, body);
    }

private:
    QNetworkAccessManager mNetwork;
    QList<QSslCertificate> mTrusted;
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

// The headers of the data interface for a signed-in user of `company`.
Headers dataHeaders(const QString& token, const QByteArray& company = "demo");
// Signs in through the authentication interface; the token, or empty when refused.
QString signIn(Http& http, const QString& base, const QByteArray& company, const QString& matr,
               const QString& senha);

// Date-time texts as the dashboard writes them in paths.
QString wireUtc(const QDateTime& t);
QString wireLocal(const QDateTime& t);

} // namespace test
