#include "server_clock.h"

#include "wire_time.h"

#include <atomic>
#include <ctime>

namespace wexo::server {

namespace {
using Steady = std::chrono::steady_clock;

// Where the started clock stood at `anchor`; unset, the machine's clock. Atomics, since every serving
// thread reads them; they are written before those threads start.
std::atomic<bool> started{false};
std::atomic<Steady::rep> anchor{0};
std::atomic<ServerClock::Clock::rep> startMoment{0};

bool isDigits(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Exactly "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" with an optional fraction; the wire parser, which takes
// more forms, then checks the ranges.
bool hasMomentShape(std::string_view t) {
    if (t.size() < 10 || !isDigits(t, 0, 4) || t[4] != '-' || !isDigits(t, 5, 2) || t[7] != '-' ||
        !isDigits(t, 8, 2))
        return false;
    if (t.size() == 10)
        return true;
    if (t.size() < 19 || t[10] != 'T' || !isDigits(t, 11, 2) || t[13] != ':' || !isDigits(t, 14, 2) ||
        t[16] != ':' || !isDigits(t, 17, 2))
        return false;
    return t.size() == 19 || (t.size() > 20 && t[19] == '.' && isDigits(t, 20, t.size() - 20));
}
} // namespace

ServerClock::Clock::time_point ServerClock::now() {
    if (!started.load(std::memory_order_acquire))
        return Clock::now();
    const Steady::duration elapsed = Steady::now().time_since_epoch() - Steady::duration(anchor.load());
    return Clock::time_point(Clock::duration(startMoment.load())) +
           std::chrono::duration_cast<Clock::duration>(elapsed);
}

void ServerClock::startAt(Clock::time_point moment) {
    anchor.store(Steady::now().time_since_epoch().count());
    startMoment.store(moment.time_since_epoch().count());
    started.store(true, std::memory_order_release);
}

void ServerClock::useMachine() {
    started.store(false, std::memory_order_release);
}

std::optional<ServerClock::Clock::time_point> ServerClock::parseMoment(std::string_view text) {
    if (!hasMomentShape(text))
        return std::nullopt;
    const auto micros = parseWireDateTime(text);
    if (!micros)
        return std::nullopt;
    if (text.size() > 10)
        return Clock::time_point(
            std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(*micros)));
    // A bare date: that day at the real current time of day.
    const auto real = Clock::now();
    const std::time_t seconds = Clock::to_time_t(real);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &seconds);
#else
    localtime_r(&seconds, &tm);
#endif
    const LocalDate day = localDateOf(static_cast<std::time_t>(*micros / 1000000));
    const auto sinceSecond = real - Clock::from_time_t(seconds);
    return Clock::from_time_t(static_cast<std::time_t>(
               localToEpoch(day.year, day.month, day.day, tm.tm_hour, tm.tm_min, tm.tm_sec))) +
           sinceSecond;
}

} // namespace wexo::server
