// How the server reads where a request's body ends: a Transfer-Encoding it does not frame by is
// refused and the connection closed, so that a body can never be answered as a request of its own.
#include "reference_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A request of its own, hidden where the first request's body would be.
const QByteArray kSmuggled = "POST /api/v2/status?smuggled HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Length: 0\r\n\r\n";
// A plain request sent after the first on the same connection, the last one on it.
const QByteArray kNext = "POST /api/v2/status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                         "Content-Length: 0\r\n\r\n";

struct Exchange {
    QList<int> statuses; // of every answer read, in order
    bool closedByServer = false;
};

// Sends `bytes` at once and reads until the server closes the connection.
Exchange exchange(const QString& base, const QByteArray& bytes) {
    const QUrl url(base);
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    Exchange e;
    if (!socket.waitForConnected(10000))
        return e;
    socket.write(bytes);
    QByteArray data;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (socket.waitForReadyRead(500)) {
            data += socket.readAll();
            continue;
        }
        if (socket.state() != QAbstractSocket::ConnectedState) {
            data += socket.readAll();
            e.closedByServer = true;
            break;
        }
    }
    static const QRegularExpression statusLine(u"HTTP/1\\.1 (\\d{3}) "_s);
    auto it = statusLine.globalMatch(QString::fromLatin1(data));
    while (it.hasNext())
        e.statuses << it.next().captured(1).toInt();
    return e;
}

} // namespace

class FramingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ReferenceServer> mServer;

private slots:
    void initTestCase() {
        QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>(
                                        QStringList(), QString(), ReferenceServer::Control::off));
    }

    void transferEncoding_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("statuses");

        const QByteArray chunkedBody = "2\r\n{}\r\n0\r\n\r\n";
        // Refused: the body is never read, so the request hidden in it is never answered.
        QTest::newRow("xchunked") << "Transfer-Encoding: xchunked\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("chunked, identity")
            << "Transfer-Encoding: chunked, identity\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("gzip") << "Transfer-Encoding: gzip\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("empty list") << "Transfer-Encoding: ,\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("chunked with a parameter")
            << "Transfer-Encoding: chunked;x=1\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("chunked twice, one field")
            << "Transfer-Encoding: chunked, chunked\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("chunked then gzip, two fields")
            << "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n"_ba << kSmuggled << QList<int>{400};
        QTest::newRow("gzip beside a length")
            << "Transfer-Encoding: gzip\r\nContent-Length: " + QByteArray::number(kSmuggled.size()) + "\r\n"
            << kSmuggled << QList<int>{400};
        QTest::newRow("chunked, then a length") << "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n"_ba
                                                << "0\r\n\r\n" + kSmuggled << QList<int>{400};
        QTest::newRow("a length, then chunked") << "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n"_ba
                                                << "0\r\n\r\n" + kSmuggled << QList<int>{400};
        // Framed by chunked in the end, but after a coding the server does not undo.
        QTest::newRow("gzip, chunked") << "Transfer-Encoding: gzip, chunked\r\n"_ba
                                       << "0\r\n\r\n" + kSmuggled << QList<int>{501};
        QTest::newRow("gzip then chunked, two fields")
            << "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n"_ba
            << "0\r\n\r\n" + kSmuggled << QList<int>{501};

        // Plain chunked, however written, is read as chunked: the next request is answered too.
        QTest::newRow("chunked") << "Transfer-Encoding: chunked\r\n"_ba << chunkedBody + kNext
                                 << QList<int>{200, 200};
        QTest::newRow("CHUNKED") << "Transfer-Encoding: CHUNKED\r\n"_ba << chunkedBody + kNext
                                 << QList<int>{200, 200};
        QTest::newRow("spaces around")
            << "Transfer-Encoding:   Chunked  \r\n"_ba << chunkedBody + kNext << QList<int>{200, 200};
        QTest::newRow("no Transfer-Encoding") << "Content-Length: 2\r\n"_ba
                                              << "{}" + kNext << QList<int>{200, 200};
    }
    void transferEncoding() {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, statuses);
        const Exchange e = exchange(
            mServer->baseUrl(), "POST /api/v2/status HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "\r\n" + body);
        QCOMPARE(e.statuses, statuses);
        QVERIFY(e.closedByServer);
    }

    // An HTTP/1.0 client may not know the field: its framing is not trusted.
    void transferEncodingInHttp10_isRefused() {
        const Exchange e = exchange(mServer->baseUrl(), "POST /api/v2/status HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                                                        "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n" +
                                                            kSmuggled);
        QCOMPARE(e.statuses, QList<int>{400});
        QVERIFY(e.closedByServer);
    }

    void cleanupTestCase() { QVERIFY2(mServer->stop(), qPrintable(mServer->errorOutput())); }
};

QTEST_GUILESS_MAIN(FramingTest)
#include "tst_server_framing.moc"
