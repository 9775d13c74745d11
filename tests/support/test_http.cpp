#include "test_http.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace test {

Answer Http::send(const QByteArray& method, const QString& url, const Headers& headers,
                  const QByteArray& body) {
    QNetworkRequest request{QUrl(url)};
    for (const auto& h : headers)
        request.setRawHeader(h.first, h.second);
    if (!mTrusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(mTrusted);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = mNetwork.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec();
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.error = reply->error();
    a.contentType = reply->rawHeader("Content-Type");
    a.body = reply->readAll();
    reply->deleteLater();
    return a;
}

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
        for (const QByteArray& line : a.head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                a.contentLength = line.mid(15).trimmed().toLongLong();
        if (a.contentLength >= 0 && a.body.size() >= a.contentLength)
            break;
    }
    if (a.head.isEmpty()) {
        const int end = data.indexOf("\r\n\r\n");
        a.head = end < 0 ? data : data.left(end);
    }
    return a;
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

QString wireUtc(const QDateTime& t) {
    return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('Z');
}

QString wireLocal(const QDateTime& t) {
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace test
