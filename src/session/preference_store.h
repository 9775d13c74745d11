#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <coroutine>
#include <optional>
#include <vector>

// The program's key-value settings, kept as one JSON object in a file. Reads come from memory, so a
// value is visible the moment it is set; writes to disk are atomic and the sets of one turn of the
// event loop share a single write. Entries keep their type: text, integer, boolean or list of texts.
//
// The file never stops the program: a damaged one is moved aside (".bad") and reads as empty; a profile
// folder that cannot be written keeps the values in memory for the run. Each says so once in the log.
class PreferenceStore : public QObject {
    Q_OBJECT
public:
    explicit PreferenceStore(QString filePath, QObject* parent = nullptr);
    ~PreferenceStore() override;

    // $XDG_CONFIG_HOME/WEXO/WEXODashboard/preferences.json on Linux; the platform's config folder elsewhere.
    static QString defaultFilePath();

    const QString& filePath() const { return mFilePath; }
    bool contains(const QString& key) const { return mValues.contains(key); }

    // Each answers empty when the entry is absent, or when it holds another type than asked (a
    // hand-edited file): the caller's default then applies, and the wrong entry is logged once.
    std::optional<QString> text(const QString& key) const;
    std::optional<int> integer(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<QStringList> textList(const QString& key) const;

    // Sets the entry in memory at once and completes with whether it reached the disk.
    QCoro::Task<bool> setText(const QString& key, const QString& value);
    QCoro::Task<bool> setInteger(const QString& key, int value);
    QCoro::Task<bool> setBoolean(const QString& key, bool value);
    QCoro::Task<bool> setTextList(const QString& key, const QStringList& value);

    // Writes pending changes now. Answers whether the file holds every value.
    bool flush();

    // Logs what is wrong with an entry, once until the entry is set again: a hand-edited file says so
    // once a run, however often the entry is read.
    void warnOnce(const QString& key, const QString& problem) const;

Q_SIGNALS:
    void flushed(bool ok);
    // An entry was set to another value than it held, or was absent; reads already answer it.
    void changed(const QString& key);

private:
    // Suspends a set until the write that carries it has ended, whatever the store's fate.
    class WriteWait {
    public:
        explicit WriteWait(PreferenceStore& store)
            : mStore(store) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { mStore.mWaiting.push_back({waiting, &mOk}); }
        bool await_resume() const noexcept { return mOk; }

    private:
        PreferenceStore& mStore;
        bool mOk = false;
    };
    struct Waiting {
        std::coroutine_handle<> coroutine;
        bool* ok;
    };

    void load();
    void write();
    QCoro::Task<bool> set(const QString& key, const QJsonValue& value);

    QString mFilePath;
    QJsonObject mValues;
    QTimer mFlushTimer;
    bool mDirty = false;
    bool mLastWriteOk = true;
    bool mWriteWarned = false;
    bool mKeepFileUntouched = false;
    mutable QHash<QString, bool> mWarned;
    std::vector<Waiting> mWaiting;
};
