#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

// Texts kept in the system's keychain (Secret Service, Credential Manager) under one service name.
// When no keychain answers, the texts live in memory for this run only and are written nowhere
// else; `keychainUnavailable` says so once.
class SecretStore : public QObject {
    Q_OBJECT
public:
    explicit SecretStore(QString service, QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<void> write(QString key, QString value);
    QCoro::Task<void> remove(QString key);

    bool inMemoryOnly() const { return mMemoryOnly; }
    // For tests and for machines known to have no keychain.
    void useMemoryOnly() { mMemoryOnly = true; }

Q_SIGNALS:
    void keychainUnavailable();

private:
    void fallBackToMemory(const QString& reason);

    QString mService;
    bool mMemoryOnly = false;
    QHash<QString, QString> mMemory;
};
