// The server's connection caps through real sockets: an idle flood, from one address or from many,
// gives way to real clients; an idle connection ends after the idle limit; when every connection in
// the way is busy, a newcomer is told to come back later instead of being left hanging.
// Linux loopback accepts any 127/8 source, which stands for clients on other machines.
#include "reference_server.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtTest>

using namespace test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kStatus = "POST /api/v2/status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";

// A connection to the server from `source`; null when it could not be made.
std::unique_ptr<QTcpSocket> connectFrom(const QString& source, const ReferenceServer& server) {
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->bind(QHostAddress(source)))
        return nullptr;
    socket->connectToHost(QHostAddress(server.host()), server.port().toUShort());
    if (!socket->waitForConnected(10000))
        return nullptr;
    return socket;
}

// Everything the server sends until it closes the connection (10 s at most).
QByteArray readToEnd(QTcpSocket& socket) {
    QByteArray got;
    QDeadlineTimer deadline(10000);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(50);
        got += socket.readAll();
    }
    return got + socket.readAll();
}

// Reads until `what` has arrived (10 s at most).
QByteArray readUntil(QTcpSocket& socket, const QByteArray& what, QByteArray got = {}) {
    QDeadlineTimer deadline(10000);
    while (!got.contains(what) && socket.state() == QAbstractSocket::ConnectedState &&
           !deadline.hasExpired()) {
        socket.waitForReadyRead(50);
        got += socket.readAll();
    }
    return got;
}

QList<int> stillOpen(const std::vector<std::unique_ptr<QTcpSocket>>& sockets) {
    QList<int> open;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        sockets[i]->waitForReadyRead(0); // notices a close that came meanwhile
        if (sockets[i]->state() == QAbstractSocket::ConnectedState)
            open.append(static_cast<int>(i));
    }
    return open;
}

QList<int> range(int from, int to) {
    QList<int> r;
    for (int i = from; i < to; ++i)
        r.append(i);
    return r;
}

} // namespace

class ConnectionsTest : public QObject {
    Q_OBJECT

private slots:
    void idleFlood_givesWayToRealClients_data() {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<int>("survivors");
        // Caps: 32 in all, 8 for one address.
        QStringList oneAddress;
        for (int i = 0; i < 40; ++i)
            oneAddress.append(u"127.0.0.2"_s);
        QStringList manyAddresses;
        for (int i = 0; i < 60; ++i)
            manyAddresses.append(u"127.0.0.%1"_s.arg(3 + i));
        // The address keeps its newest 8; the real client comes from another one.
        QTest::newRow("one address beyond its cap") << oneAddress << 8;
        // The newest 32 stay until the real client takes the place of the oldest of them.
        QTest::newRow("many addresses beyond the total cap") << manyAddresses << 31;
    }
    void idleFlood_givesWayToRealClients() {
        QFETCH(QStringList, sources);
        QFETCH(int, survivors);
        std::unique_ptr<ReferenceServer> server;
        QVERIFY_THROWS_NO_EXCEPTION(
            server = std::make_unique<ReferenceServer>(
                QStringList{u"--max-connections"_s, u"32"_s, u"--max-connections-per-address"_s, u"8"_s}));
        // Connected one after the other, so that the server takes them in this order.
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (const QString& source : sources) {
            flood.push_back(connectFrom(source, *server));
            QVERIFY2(flood.back(), qPrintable(source));
        }

        Http client;
        QElapsedTimer clock;
        clock.start();
        const Answer status = client.post(server->baseUrl() + u"/api/v2/status"_s);
        QCOMPARE(status.status, 200);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

        // The oldest idle connections were the ones closed.
        const int n = static_cast<int>(flood.size());
        QTRY_COMPARE_WITH_TIMEOUT(stillOpen(flood).size(), survivors, 10000);
        QCOMPARE(stillOpen(flood), range(n - survivors, n));
        // and a survivor is served as any connection.
        QTcpSocket& newest = *flood.back();
        newest.write(kStatus);
        QVERIFY(readUntil(newest, "}").startsWith("HTTP/1.1 200"));
        QVERIFY2(server->stop(), qPrintable(server->errorOutput()));
    }

    void idleConnection_endsAfterTheIdleLimit_data() {
        QTest::addColumn<bool>("askFirst");
        QTest::newRow("before its first request") << false;
        QTest::newRow("kept alive after a request") << true;
    }
    void idleConnection_endsAfterTheIdleLimit() {
        QFETCH(bool, askFirst);
        std::unique_ptr<ReferenceServer> server;
        QVERIFY_THROWS_NO_EXCEPTION(
            server = std::make_unique<ReferenceServer>(QStringList{u"--idle-seconds"_s, u"1"_s}));
        const auto socket = connectFrom(u"127.0.0.1"_s, *server);
        QVERIFY(socket);
        QElapsedTimer idle;
        idle.start();
        if (askFirst) {
            socket->write(kStatus);
            const QByteArray answer = readUntil(*socket, "}");
            QVERIFY(answer.startsWith("HTTP/1.1 200"));
            QVERIFY(answer.contains("Connection: keep-alive"));
            idle.start();
        }
        QVERIFY(readToEnd(*socket).isEmpty());
        QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        // Not before the limit, and not long after it.
        QVERIFY2(idle.elapsed() >= 900 && idle.elapsed() < 5000, qPrintable(QString::number(idle.elapsed())));
        QVERIFY2(server->stop(), qPrintable(server->errorOutput()));
    }

    void busyConnections_newcomerIsToldToComeBack_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("busy");
        QTest::addColumn<QString>("newcomer");
        QTest::addColumn<int>("fromElsewhere"); // what a request from 127.0.0.1 gets meanwhile
        QTest::newRow("the address's cap")
            << QStringList{u"--max-connections"_s, u"16"_s, u"--max-connections-per-address"_s, u"2"_s}
            << QStringList{u"127.0.0.2"_s, u"127.0.0.2"_s} << u"127.0.0.2"_s << 200;
        QTest::newRow("the total cap")
            << QStringList{u"--max-connections"_s, u"3"_s, u"--max-connections-per-address"_s, u"3"_s}
            << QStringList{u"127.0.0.2"_s, u"127.0.0.3"_s, u"127.0.0.4"_s} << u"127.0.0.5"_s << 503;
    }
    void busyConnections_newcomerIsToldToComeBack() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, busy);
        QFETCH(QString, newcomer);
        QFETCH(int, fromElsewhere);
        std::unique_ptr<ReferenceServer> server;
        QVERIFY_THROWS_NO_EXCEPTION(server = std::make_unique<ReferenceServer>(arguments));
        // Each busy connection's answer comes a byte at a time: busy for seconds, and its head tells
        // that the server is at it.
        server->addFault({{u"path"_s, u"/api/v2/status"_s},
                          {u"trickle_ms"_s, 100},
                          {u"trickle_bytes"_s, 1},
                          {u"times"_s, static_cast<int>(busy.size())}});
        std::vector<std::unique_ptr<QTcpSocket>> working;
        std::vector<QByteArray> heads;
        for (const QString& source : busy) {
            working.push_back(connectFrom(source, *server));
            QVERIFY(working.back());
            working.back()->write(kStatus);
            heads.push_back(readUntil(*working.back(), "\r\n\r\n"));
            QVERIFY2(heads.back().startsWith("HTTP/1.1 200"), heads.back().constData());
        }

        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto socket = connectFrom(newcomer, *server);
            QVERIFY(socket);
            const QByteArray answer = readToEnd(*socket);
            QVERIFY2(answer.startsWith("HTTP/1.1 503"), answer.constData());
            QVERIFY(answer.contains("\r\nRetry-After: "));
            QVERIFY(answer.contains("Connection: close"));
            QVERIFY(answer.endsWith("Servidor ocupado. Tente novamente em instantes."));
            QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        }
        const auto other = connectFrom(u"127.0.0.1"_s, *server);
        QVERIFY(other);
        other->write("POST /api/v2/status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                     "Connection: close\r\n\r\n");
        const QByteArray answer = readToEnd(*other);
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(fromElsewhere)), answer.constData());

        // The busy ones were never cut short.
        for (std::size_t i = 0; i < working.size(); ++i) {
            const QByteArray whole = readUntil(*working[i], "}", heads[i]);
            QVERIFY2(whole.endsWith("}"), whole.constData());
        }
        QVERIFY2(server->stop(), qPrintable(server->errorOutput()));
    }
};

QTEST_GUILESS_MAIN(ConnectionsTest)
#include "tst_server_connections.moc"
