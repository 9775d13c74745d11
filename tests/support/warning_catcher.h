#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings Qt and the program write while it lives (any thread), still passing them on
// to the log. One at a time.
class WarningCatcher {
public:
    WarningCatcher() {
        instance() = this;
        mPrevious = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() {
        qInstallMessageHandler(mPrevious);
        instance() = nullptr;
    }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    QStringList warnings() const {
        QMutexLocker lock(&mMutex);
        return mWarnings;
    }

private:
    static WarningCatcher*& instance() {
        static WarningCatcher* current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        WarningCatcher* self = instance();
        if (!self)
            return;
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            QMutexLocker lock(&self->mMutex);
            self->mWarnings.append(text);
        }
        if (self->mPrevious)
            self->mPrevious(type, context, text);
    }

    mutable QMutex mMutex;
    QStringList mWarnings;
    QtMessageHandler mPrevious = nullptr;
};
