#pragma once

#include <QTcpServer>
#include <QTcpSocket>

// A loopback peer that accepts connections, counts them and never answers: what a hung server looks like.
class SilentServer : public QTcpServer {
public:
    SilentServer() {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
            }
        });
    }
    QString port() const { return QString::number(serverPort()); }
    int connections = 0;
};
