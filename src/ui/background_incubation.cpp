#include "ui/background_incubation.h"

BackgroundIncubation::BackgroundIncubation(QObject* parent)
    : QObject(parent) {
    // A zero timer runs once per pass of the event loop, after what is already waiting.
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, [this] { incubateFor(sliceMs); });
}

void BackgroundIncubation::incubatingObjectCountChanged(int count) {
    if (count > 0)
        m_next.start();
    else
        m_next.stop();
}
