#include "session/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcPreferences, "wexo.preferences")

PreferenceStore::PreferenceStore(QString filePath, QObject* parent)
    : QObject(parent)
    , mFilePath(std::move(filePath)) {
    mFlushTimer.setSingleShot(true);
    mFlushTimer.setInterval(0);
    connect(&mFlushTimer, &QTimer::timeout, this, [this] { flush(); });
    load();
}

PreferenceStore::~PreferenceStore() {
    flush();
}

QString PreferenceStore::defaultFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/WEXO/WEXODashboard/preferences.json");
}

void PreferenceStore::load() {
    QFile file(mFilePath);
    if (!file.exists())
        return;

    QString problem;
    QJsonDocument document;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        QJsonParseError error{};
        document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError)
            problem = error.errorString();
        else if (!document.isObject())
            problem = QStringLiteral("not a JSON object");
        file.close();
    }
    if (problem.isEmpty()) {
        mValues = document.object();
        return;
    }

    // Keep the damaged file for whoever wants to look at it, and never write over it unnoticed.
    const QString aside = mFilePath + QStringLiteral(".bad");
    QFile::remove(aside);
    const bool movedAside = QFile::rename(mFilePath, aside);
    mKeepFileUntouched = !movedAside;
    qCWarning(lcPreferences).noquote()
        << "Preference file" << mFilePath << "is unreadable (" << problem << "):"
        << (movedAside ? QStringLiteral("kept as %1, starting from defaults").arg(aside)
                       : QStringLiteral("starting from defaults, not saving this run"));
}

void PreferenceStore::warnOnce(const QString& key, const QString& problem) const {
    if (mWarned.value(key))
        return;
    mWarned.insert(key, true);
    qCWarning(lcPreferences).noquote() << "Preference" << key << problem;
}

std::optional<QString> PreferenceStore::text(const QString& key) const {
    const auto it = mValues.constFind(key);
    if (it == mValues.constEnd())
        return std::nullopt;
    if (!it->isString()) {
        warnOnce(key, QStringLiteral("is not a text - using its default"));
        return std::nullopt;
    }
    return it->toString();
}

std::optional<int> PreferenceStore::integer(const QString& key) const {
    const auto it = mValues.constFind(key);
    if (it == mValues.constEnd())
        return std::nullopt;
    // A hand-written 7.0 still means 7; 7.5 or a text does not.
    const double number = it->isDouble() ? it->toDouble() : std::nan("");
    if (!std::isfinite(number) || number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        warnOnce(key, QStringLiteral("is not an integer - using its default"));
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<bool> PreferenceStore::boolean(const QString& key) const {
    const auto it = mValues.constFind(key);
    if (it == mValues.constEnd())
        return std::nullopt;
    if (!it->isBool()) {
        warnOnce(key, QStringLiteral("is not a boolean - using its default"));
        return std::nullopt;
    }
    return it->toBool();
}

std::optional<QStringList> PreferenceStore::textList(const QString& key) const {
    const auto it = mValues.constFind(key);
    if (it == mValues.constEnd())
        return std::nullopt;
    QStringList list;
    bool ok = it->isArray();
    for (const QJsonValue& item : it->toArray()) {
        ok = ok && item.isString();
        list.append(item.toString());
    }
    if (!ok) {
        warnOnce(key, QStringLiteral("is not a list of texts - using its default"));
        return std::nullopt;
    }
    return list;
}

QCoro::Task<bool> PreferenceStore::setText(const QString& key, const QString& value) {
    return set(key, QJsonValue(value));
}

QCoro::Task<bool> PreferenceStore::setInteger(const QString& key, int value) {
    return set(key, QJsonValue(static_cast<qint64>(value)));
}

QCoro::Task<bool> PreferenceStore::setBoolean(const QString& key, bool value) {
    return set(key, QJsonValue(value));
}

QCoro::Task<bool> PreferenceStore::setTextList(const QString& key, const QStringList& value) {
    return set(key, QJsonValue(QJsonArray::fromStringList(value)));
}

QCoro::Task<bool> PreferenceStore::set(const QString& key, const QJsonValue& value) {
    const auto before = mValues.constFind(key);
    const bool changes = before == mValues.constEnd() || *before != value;
    mValues.insert(key, value);
    mWarned.remove(key);
    mDirty = true;
    mFlushTimer.start();
    if (changes)
        Q_EMIT changed(key);
    co_return co_await WriteWait(*this);
}

bool PreferenceStore::flush() {
    mFlushTimer.stop();
    if (mDirty)
        write();
    // Resumed last: a waiting set may set again, which schedules its own write.
    std::vector<Waiting> waiting;
    waiting.swap(mWaiting);
    const bool ok = mLastWriteOk;
    Q_EMIT flushed(ok);
    for (const Waiting& w : waiting) {
        *w.ok = ok;
        w.coroutine.resume();
    }
    return ok;
}

void PreferenceStore::write() {
    mDirty = false;

    bool ok = false;
    QString problem;
    if (mKeepFileUntouched) {
        problem = QStringLiteral("the unreadable preference file is left as it is");
    } else {
        QDir().mkpath(QFileInfo(mFilePath).absolutePath());
        QSaveFile file(mFilePath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QJsonDocument(mValues).toJson(QJsonDocument::Indented));
            ok = file.commit();
        }
        if (!ok)
            problem = file.errorString();
    }
    if (!ok) {
        // Values stay in memory; mark them dirty again so a later set retries the whole file.
        mDirty = !mKeepFileUntouched;
        if (!mWriteWarned) {
            mWriteWarned = true;
            qCWarning(lcPreferences).noquote()
                << "Preferences kept in memory only for this run:" << mFilePath << "-" << problem;
        }
    }
    mLastWriteOk = ok;
}
