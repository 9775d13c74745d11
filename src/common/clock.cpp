#include "common/clock.h"

#include <chrono>

namespace {
std::function<MicroDateTime()>& source() {
    static std::function<MicroDateTime()> current;
    return current;
}
std::chrono::milliseconds& minuteLength() {
    static std::chrono::milliseconds length = std::chrono::minutes(1);
    return length;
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
    minuteLength() = std::chrono::minutes(1);
}

std::chrono::milliseconds Clock::minutes(int count) {
    return minuteLength() * count;
}

void Clock::setMinute(std::chrono::milliseconds length) {
    minuteLength() = length;
}
