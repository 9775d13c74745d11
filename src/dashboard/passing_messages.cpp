#include "dashboard/passing_messages.h"

#include <QCoreApplication>
#include <QPointer>

PassingMessages::PassingMessages(QObject* parent)
    : QObject(parent)
    , mTimer(this) {
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, &PassingMessages::dismiss);
}

PassingMessages& PassingMessages::window() {
    static QPointer<PassingMessages> instance;
    if (!instance) {
        Q_ASSERT(QCoreApplication::instance());
        instance = new PassingMessages(QCoreApplication::instance());
    }
    return *instance;
}

void PassingMessages::show(const QString& text, bool clear, bool loading) {
    if (clear || loading) {
        mWaiting.clear();
        if (mShowing) {
            mTimer.stop();
            mShowing = false;
        }
    }
    mWaiting.push_back({text, loading});
    if (!mShowing)
        showNext();
}

void PassingMessages::dismiss() {
    if (!mShowing)
        return;
    mTimer.stop();
    mShowing = false;
    if (mWaiting.empty())
        Q_EMIT currentChanged();
    else
        showNext();
}

void PassingMessages::clearAll() {
    const bool wasShowing = mShowing;
    mWaiting.clear();
    mTimer.stop();
    mShowing = false;
    if (wasShowing)
        Q_EMIT currentChanged();
}

void PassingMessages::withdraw(const QString& text) {
    std::erase_if(mWaiting, [&](const Message& m) { return m.text == text; });
    if (mShowing && mCurrent.text == text)
        dismiss();
}

void PassingMessages::showNext() {
    mCurrent = std::move(mWaiting.front());
    mWaiting.pop_front();
    mShowing = true;
    mTimer.start(durationMs());
    Q_EMIT currentChanged();
}
