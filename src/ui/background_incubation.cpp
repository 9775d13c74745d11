#include "ui/background_incubation.h"

BackgroundIncubation::BackgroundIncubation(QObject* parent)
    : QObject(parent) {
    // A zero timer runs once per pass of the event loop, after what is already waiting.
    mNext.setInterval(0);
    connect(&mNext, &QTimer::timeout, this, [this] { incubateFor(sliceMs); });
}

void BackgroundIncubation::incubatingObjectCountChanged(int count) {
    if (count > 0)
        mNext.start();
    else
        mNext.stop();
}
