#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

// The short messages shown one after another at the bottom of the window. The UI draws the current
// one; this keeps the queue and the clock.
class PassingMessages : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY currentChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY currentChanged)
public:
    static constexpr int loadingDurationMs = 30000;
    static constexpr int plainDurationMs = 4000;

    explicit PassingMessages(QObject* parent = nullptr);

    // The window's own queue, alive as long as the application: for what must outlive the signed-in
    // pages, such as how a sign-out went.
    static PassingMessages& window();

    QString text() const { return mShowing ? mCurrent.text : QString(); }
    bool loading() const { return mShowing && mCurrent.loading; }
    bool showing() const { return mShowing; }
    int durationMs() const { return loading() ? loadingDurationMs : plainDurationMs; }
    // Messages behind the one shown.
    int waitingCount() const { return static_cast<int>(mWaiting.size()); }

    // `clear` or `loading` first removes every message shown or waiting; otherwise the message waits
    // for the ones before it.
    Q_INVOKABLE void show(const QString& text, bool clear = false, bool loading = false);
    // The shown message leaves now; the next one, if any, takes its place.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void clearAll();
    // Takes back a message that no longer holds, shown or waiting.
    void withdraw(const QString& text);

Q_SIGNALS:
    void currentChanged();

private:
    struct Message {
        QString text;
        bool loading = false;
    };
    void showNext();

    std::deque<Message> mWaiting;
    Message mCurrent;
    bool mShowing = false;
    QTimer mTimer;
};
