#include "reference_server.h"

#include "test_day.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>
#include <cstdio>
#include <stdexcept>

namespace {
QString sharedOrFresh(const QString& asked, std::unique_ptr<QTemporaryDir>& own) {
    if (!asked.isEmpty())
        return asked;
    const QString shared = qEnvironmentVariable("WEXO_SERVER_TEST_DATA");
    if (!shared.isEmpty())
        return shared;
    own = std::make_unique<QTemporaryDir>();
    if (!own->isValid())
        throw std::runtime_error("no temporary folder");
    return own->path();
}

QByteArray randomSecret() {
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex();
}

// The secret's file, so that it does not show in the process list.
QString writeSecret(const QTemporaryDir& folder, const QByteArray& secret) {
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    QFile file(folder.filePath(QStringLiteral("control-secret")));
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(secret + '\n') != secret.size() + 1)
        throw std::runtime_error("cannot write the control secret");
    return file.fileName();
}
} // namespace

ReferenceServer::ReferenceServer(const QStringList& extraArguments, const QString& dataFolder,
                                 Control control)
    : mDataFolder(sharedOrFresh(dataFolder, mOwnData)) {
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                          mDataFolder};
    if (control == Control::on) {
        mControlSecret = randomSecret();
        arguments << QStringLiteral("--control") << QStringLiteral("--control-secret-file")
                  << writeSecret(mSecretFolder, mControlSecret);
    }
    mArguments = arguments + extraArguments;
    mOnTheTestDay = !extraArguments.contains(QStringLiteral("--today"));
    // Kept for errorOutput() and passed on at once, so that a sanitizer report of the server shows
    // in the test's log.
    QObject::connect(&mProcess, &QProcess::readyReadStandardError, &mProcess, [this] {
        const QByteArray chunk = mProcess.readAllStandardError();
        mErrors += chunk;
        std::fwrite(chunk.constData(), 1, static_cast<std::size_t>(chunk.size()), stderr);
    });
    start(mArguments);
}

void ReferenceServer::startAgain() {
    // The arguments read later win: the port it had, whatever was asked the first time.
    start(mArguments + QStringList{QStringLiteral("--port"), port()});
}

void ReferenceServer::start(const QStringList& arguments) {
    mProcess.setProgram(QStringLiteral(WEXO_SERVER_BINARY));
    // The server keeps its own clock (--today). A machine clock moved by libfaketime (scripts/calendar)
    // stays out of it: preloaded there, it was seen to stall the server's Asio timers.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList preload = env.value(QStringLiteral("LD_PRELOAD")).split(u' ', Qt::SkipEmptyParts);
    preload.removeIf([](const QString& library) { return library.contains(QStringLiteral("libfaketime")); });
    env.insert(QStringLiteral("LD_PRELOAD"), preload.join(u' '));
    env.remove(QStringLiteral("FAKETIME"));
    mProcess.setProcessEnvironment(env);
    // The test day's moment as it starts, so that its clock and the test's agree, a restart included.
    mProcess.setArguments(mOnTheTestDay
                              ? arguments + QStringList{QStringLiteral("--today"), testday::serverMoment()}
                              : arguments);
    mProcess.start();
    // The first line names the base URL once the server is ready; generating the demo data first may
    // take minutes in a sanitizer build on a busy machine.
    const QDeadlineTimer deadline(300000);
    QByteArray out;
    QString baseUrl;
    while (!deadline.hasExpired()) {
        if (!mProcess.waitForReadyRead(500) && mProcess.state() != QProcess::Running)
            break;
        out += mProcess.readAllStandardOutput();
        const qsizetype newline = out.indexOf('\n');
        if (newline >= 0) {
            baseUrl = QString::fromUtf8(out.left(newline)).trimmed();
            break;
        }
    }
    if (!baseUrl.startsWith(QStringLiteral("http"))) {
        stop();
        throw std::runtime_error("wexo-server did not start: " + errorOutput().toStdString());
    }
    mBaseUrl = baseUrl;
    mHttp = std::make_unique<test::Http>();
}

ReferenceServer::~ReferenceServer() {
    stop();
}

QString ReferenceServer::host() const {
    return QUrl(mBaseUrl).host();
}

QString ReferenceServer::port() const {
    return QString::number(QUrl(mBaseUrl).port());
}

qint64 ReferenceServer::addFault(const QJsonObject& rule) {
    return control("POST", "/control/faults", rule).value(QStringLiteral("id")).toInteger();
}

void ReferenceServer::clearFaults() {
    control("DELETE", "/control/faults");
}

void ReferenceServer::resetCounters() {
    control("DELETE", "/control/counters");
}

qint64 ReferenceServer::requestsTo(const QString& path) {
    return control("GET", "/control/counters")
        .value(QStringLiteral("paths"))
        .toObject()
        .value(path)
        .toInteger();
}

qint64 ReferenceServer::requestsToRoute(const QString& route) {
    return control("GET", "/control/counters")
        .value(QStringLiteral("routes"))
        .toObject()
        .value(route)
        .toInteger();
}

qint64 ReferenceServer::requestsUnder(const QString& prefix) {
    const QJsonObject paths = control("GET", "/control/counters").value(QStringLiteral("paths")).toObject();
    qint64 count = 0;
    for (auto it = paths.begin(); it != paths.end(); ++it)
        if (it.key().startsWith(prefix))
            count += it.value().toInteger();
    return count;
}

QMap<QString, qint64> ReferenceServer::salesRequests() {
    QMap<QString, qint64> counts;
    const QJsonObject routes = control("GET", "/control/counters").value(QStringLiteral("routes")).toObject();
    for (auto it = routes.begin(); it != routes.end(); ++it)
        if (it.key().startsWith(QStringLiteral("/api/v1/sales/")))
            counts.insert(it.key(), it.value().toInteger());
    return counts;
}

void ReferenceServer::expireAllTokens() {
    control("POST", "/control/tokens/expire");
}

test::Answer ReferenceServer::request(const QByteArray& method, const QString& path,
                                      const test::Headers& headers, const QByteArray& body) {
    const bool control = path == QStringLiteral("/control") || path.startsWith(QStringLiteral("/control/"));
    return mHttp->send(method, mBaseUrl + path, control ? headers + controlHeaders() : headers, body);
}

bool ReferenceServer::stop() {
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.terminate();
        if (!mProcess.waitForFinished(20000)) {
            mProcess.kill();
            mProcess.waitForFinished(5000);
        }
    }
    errorOutput();
    return mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
}

QString ReferenceServer::errorOutput() {
    const QByteArray rest = mProcess.readAllStandardError();
    if (!rest.isEmpty()) {
        mErrors += rest;
        std::fwrite(rest.constData(), 1, static_cast<std::size_t>(rest.size()), stderr);
    }
    return QString::fromUtf8(mErrors);
}

QJsonObject ReferenceServer::control(const QByteArray& method, const char* path, const QJsonObject& body) {
    const test::Answer a = request(method, QString::fromLatin1(path), {{"Content-Type", "application/json"}},
                                   body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
    if (a.status != 200)
        throw std::runtime_error("control request refused: " + a.body.toStdString());
    return QJsonDocument::fromJson(a.body).object();
}
