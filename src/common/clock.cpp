#include "common/clock.h"

#include <chrono>

namespace {
std::function<MicroDateTime()>& source() {
    static std::function<MicroDateTime()> current;
    return current;
}
} // namespace

MicroDateTime Clock::now() {
    if (source())
        return source()().toLocalTime();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return MicroDateTime::fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(since).count(), Qt::LocalTime);
}

void Clock::setFixed(const MicroDateTime& moment) {
    source() = [moment] {
        return moment;
    };
}

void Clock::setSource(std::function<MicroDateTime()> newSource) {
    source() = std::move(newSource);
}

void Clock::reset() {
    source() = nullptr;
}
