#include "session/secret_store.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <memory>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecrets, "wexo.secrets")

namespace {
template <class Job> std::unique_ptr<Job> makeJob(const QString& service, const QString& key) {
    auto job = std::make_unique<Job>(service);
    job->setAutoDelete(false);
    // The fallback would keep secrets in a plain settings file.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<void> run(QKeychain::Job& job) {
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}
} // namespace

SecretStore::SecretStore(QString service, QObject* parent)
    : QObject(parent)
    , mService(std::move(service)) {}

void SecretStore::fallBackToMemory(const QString& reason) {
    if (mMemoryOnly)
        return;
    mMemoryOnly = true;
    qCWarning(lcSecrets).noquote() << "No keychain answers (" << reason
                                   << "): the session is kept in memory only";
    Q_EMIT keychainUnavailable();
}

QCoro::Task<std::optional<QString>> SecretStore::read(QString key) {
    if (!mMemoryOnly) {
        QPointer<SecretStore> self(this);
        auto job = makeJob<QKeychain::ReadPasswordJob>(mService, key);
        co_await run(*job);
        if (!self)
            co_return std::nullopt;
        if (job->error() == QKeychain::NoError)
            co_return job->textData();
        if (job->error() == QKeychain::EntryNotFound)
            co_return std::nullopt;
        fallBackToMemory(job->errorString());
    }
    const auto it = mMemory.constFind(key);
    co_return it == mMemory.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<void> SecretStore::write(QString key, QString value) {
    if (!mMemoryOnly) {
        QPointer<SecretStore> self(this);
        auto job = makeJob<QKeychain::WritePasswordJob>(mService, key);
        job->setTextData(value);
        co_await run(*job);
        if (!self || job->error() == QKeychain::NoError)
            co_return;
        fallBackToMemory(job->errorString());
    }
    mMemory.insert(key, value);
}

QCoro::Task<void> SecretStore::remove(QString key) {
    mMemory.remove(key);
    if (mMemoryOnly)
        co_return;
    QPointer<SecretStore> self(this);
    auto job = makeJob<QKeychain::DeletePasswordJob>(mService, key);
    co_await run(*job);
    if (self && job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fallBackToMemory(job->errorString());
}
