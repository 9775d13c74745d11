#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SessionState;

// The session as the screens use it: the signed-in state, sign-in and sign-out, the server's status
// and the identity texts. The stored settings are the Settings object's.
class SessionBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON
    Q_PROPERTY(bool known READ known NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString deviceKey READ deviceKey CONSTANT)
public:
    explicit SessionBridge(QObject* parent = nullptr);
    ~SessionBridge() override;

    bool known() const;
    bool signedIn() const;
    QString appName() const;
    QString appVersion() const;
    QString deviceKey() const;

    // Ends with signInFinished, whatever happens: the screen must never wait for nothing.
    Q_INVOKABLE void logIn(const QString& matr, const QString& senha, const QString& empresa);
    Q_INVOKABLE void logOut();
    // Ends with statusAnswered and the text to show after "Versão WEB Service: ".
    Q_INVOKABLE void testConnection();

Q_SIGNALS:
    void stateChanged();
    void signInFinished(bool ok, const QString& errorText);
    void statusAnswered(const QString& text);
    void notice(const QString& text);

private:
    SessionState* mState;
};
