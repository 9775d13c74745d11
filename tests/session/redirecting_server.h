#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback peer that answers every request with a redirect to `location`, except requests for
// "/final", which get 200 "ok". It counts the requests it read, by their first line.
class RedirectingServer : public QTcpServer {
public:
    RedirectingServer(int status, QByteArray location)
        : mStatus(status)
        , mLocation(std::move(location)) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
            }
        });
    }
    QString port() const { return QString::number(serverPort()); }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port(), QLatin1String(path));
    }
    QList<QByteArray> requestLines;

private:
    void answer(QTcpSocket& socket) {
        QByteArray& pending = mPending[&socket];
        pending += socket.readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = pending.left(end);
        const qsizetype lengthAt = head.toLower().indexOf("content-length:");
        const qsizetype length = lengthAt < 0
                                     ? 0
                                     : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15)
                                           .trimmed()
                                           .toLongLong();
        if (pending.size() < end + 4 + length)
            return;
        const QByteArray line = head.left(head.indexOf("\r\n"));
        pending.remove(0, end + 4 + length);
        requestLines.append(line);
        if (line.split(' ').value(1) == "/final")
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
        else
            socket.write("HTTP/1.1 " + QByteArray::number(mStatus) + " Moved\r\nLocation: " + mLocation +
                         "\r\nContent-Length: 0\r\n\r\n");
    }

    int mStatus;
    QByteArray mLocation;
    QHash<QTcpSocket*, QByteArray> mPending;
};
