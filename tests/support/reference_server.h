#pragma once

#include "test_http.h"

#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// `wexo-server` on a free loopback port, for tests and benchmarks that talk real HTTP to it.
class ReferenceServer {
public:
    enum class Control { on, off };

    // Starts the server and waits until it answers; throws std::runtime_error with the server's own
    // error output when it does not come up. `dataFolder`: reuse the databases generated there; by
    // default the suite's shared demo data (WEXO_SERVER_TEST_DATA) or a fresh folder. `Control::on`
    // opens the control endpoint (faults, counters, token expiry) with a secret of its own. Its clock
    // runs on the test day (test_day.h) unless `extraArguments` name a --today of their own.
    explicit ReferenceServer(const QStringList& extraArguments = {}, const QString& dataFolder = {},
                             Control control = Control::on);
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // "http://127.0.0.1:PORT" ("https://…" when started with a certificate).
    QString baseUrl() const { return mBaseUrl; }
    QString host() const;
    QString port() const;
    QString dataFolder() const { return mDataFolder; }
    // The header that opens the control endpoint, for requests made with a client of one's own.
    test::Headers controlHeaders() const { return {{"X-Wexo-Control", mControlSecret}}; }

    // Adds a misbehaviour (see the server's README); answers its id.
    qint64 addFault(const QJsonObject& rule);
    void clearFaults();
    void resetCounters();
    // How many requests reached `path` (e.g. "/api/v2/auth/refresh") since the last reset.
    qint64 requestsTo(const QString& path);
    // How many requests reached a route, whatever their arguments (e.g. "/api/v1/sales/by_seller").
    qint64 requestsToRoute(const QString& route);
    // How many requests reached a path that begins with `prefix`, arguments and all.
    qint64 requestsUnder(const QString& prefix);
    // Every route of the sales endpoints with its count.
    QMap<QString, qint64> salesRequests();
    void expireAllTokens();

    // A plain request to `path` on this server; one to /control carries the control secret.
    test::Answer request(const QByteArray& method, const QString& path, const test::Headers& headers = {},
                         const QByteArray& body = {});

    // Stops it with SIGTERM; true when it exited cleanly, so the sanitizers found nothing in it.
    bool stop();
    // Starts a stopped server again, on the same port and data folder, as a restart would.
    void startAgain();
    // What the server wrote to its error output so far (it is also passed on to ours as it comes).
    QString errorOutput();

private:
    void start(const QStringList& arguments);
    QJsonObject control(const QByteArray& method, const char* path, const QJsonObject& body = {});

    std::unique_ptr<QTemporaryDir> mOwnData;
    // Holds the file of the control secret, readable by its owner only.
    QTemporaryDir mSecretFolder;
    QByteArray mControlSecret;
    QString mDataFolder;
    QStringList mArguments;
    bool mOnTheTestDay = true;
    QProcess mProcess;
    QByteArray mErrors;
    QString mBaseUrl;
    // New with each start: a connection kept alive to the process before is dead.
    std::unique_ptr<test::Http> mHttp;
};
