#pragma once

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

// Builds what asynchronous Loaders make in slices of a few milliseconds whenever the event loop is
// free, whether or not something animates. Qt Quick's own controller, while any animation runs (a
// spinner, a progress bar), builds for only a third of a frame after each frame, so a page built in
// the background under a busy indicator took a dozen frames of mostly idle waiting.
class BackgroundIncubation : public QObject, public QQmlIncubationController {
public:
    explicit BackgroundIncubation(QObject* parent = nullptr);

    // Long enough to make progress, short enough that a frame or an answer waits little behind it.
    static constexpr int sliceMs = 8;

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    QTimer mNext;
};
