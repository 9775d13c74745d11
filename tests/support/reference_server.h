#pragma once

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

// `wexo-server` on a free loopback port with a fresh data folder and its control endpoint, for tests
// that talk real HTTP. WEXO_SERVER_BINARY names the program (a compile definition of the test).
class ReferenceServer {
public:
    // `dataFolder`: reuse the databases another server already generated there.
    explicit ReferenceServer(QStringList extraArguments = {}, QString dataFolder = {})
        : mDataFolder(dataFolder.isEmpty() ? mData.path() : dataFolder) {
        if (!mData.isValid())
            throw std::runtime_error("no temporary folder");
        start(extraArguments);
    }
    ~ReferenceServer() { stop(); }
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // "http://127.0.0.1:PORT"
    QString baseUrl() const { return mBaseUrl; }
    QString host() const { return QUrl(mBaseUrl).host(); }
    QString port() const { return QString::number(QUrl(mBaseUrl).port()); }
    QString dataFolder() const { return mDataFolder; }

    // Adds a misbehaviour (see the server's README); answers its id.
    qint64 addFault(const QJsonObject& rule) {
        return control("POST", "/control/faults", rule).value(QStringLiteral("id")).toInteger();
    }
    void clearFaults() { control("DELETE", "/control/faults"); }
    void resetCounters() { control("DELETE", "/control/counters"); }
    // How many requests reached `path` (e.g. "/api/v2/auth/refresh") since the last reset.
    qint64 requestsTo(const QString& path) {
        return control("GET", "/control/counters")
            .value(QStringLiteral("paths"))
            .toObject()
            .value(path)
            .toInteger();
    }
    void expireAllTokens() { control("POST", "/control/tokens/expire"); }

    // A plain request outside the program's own client, to read the server as it is.
    struct Answer {
        int status = 0;
        QByteArray body;
    };
    Answer request(const QByteArray& method, const QString& path,
                   const QList<QPair<QByteArray, QByteArray>>& headers = {}, const QByteArray& body = {}) {
        QNetworkRequest req(QUrl(mBaseUrl + path));
        for (const auto& [name, value] : headers)
            req.setRawHeader(name, value);
        QNetworkReply* reply = mNetwork.sendCustomRequest(req, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return answer;
    }

    void stop() {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.terminate();
            if (!mProcess.waitForFinished(5000))
                mProcess.kill();
            mProcess.waitForFinished(5000);
        }
    }

private:
    void start(const QStringList& extraArguments) {
        mProcess.setProgram(QStringLiteral(WEXO_SERVER_BINARY));
        mProcess.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                          QStringLiteral("--data"), mDataFolder,
                                          QStringLiteral("--control")} +
                              extraArguments);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
        // The first line names the base URL once the server is ready; the demo data may take a while.
        while (!mProcess.canReadLine()) {
            if (!mProcess.waitForReadyRead(60000))
                throw std::runtime_error("wexo-server did not start");
        }
        mBaseUrl = QString::fromUtf8(mProcess.readLine()).trimmed();
    }

    QJsonObject control(const QByteArray& method, const char* path, const QJsonObject& body = {}) {
        const Answer a = request(method, QString::fromLatin1(path), {{"Content-Type", "application/json"}},
                                 body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
        if (a.status != 200)
            throw std::runtime_error("control request refused: " + a.body.toStdString());
        return QJsonDocument::fromJson(a.body).object();
    }

    QTemporaryDir mData;
    QString mDataFolder;
    QProcess mProcess;
    QString mBaseUrl;
    QNetworkAccessManager mNetwork;
};
