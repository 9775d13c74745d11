#pragma once

#include <QObject>
#include <QPointer>

// Held by a dashboard page for as long as it is on screen. Controllers keep only a weak pointer to
// it: messages and timers for a page that was closed or destroyed are dropped.
class PageHandle : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit PageHandle(QObject* parent = nullptr)
        : QObject(parent) {}

    bool shown() const { return mShown; }
    void setShown(bool shown) {
        if (mShown == shown)
            return;
        mShown = shown;
        Q_EMIT shownChanged();
    }

    static bool isShown(const PageHandle* handle) { return handle && handle->shown(); }

Q_SIGNALS:
    void shownChanged();

private:
    bool mShown = true;
};
