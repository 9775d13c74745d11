#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace wexo::server {

// The server's one wall clock: the demo data's day, the rights' days window and the tokens' times all
// read it. By default it is the machine's; started at a given moment (--today), it runs on from there
// with the real elapsed time, so that a test can stand on a day of its own.
class ServerClock {
public:
    using Clock = std::chrono::system_clock;

    static Clock::time_point now();
    // From here on now() starts at `moment` and runs on. Called once, before any thread serves.
    static void startAt(Clock::time_point moment);
    // Back to the machine's clock.
    static void useMachine();

    // A local moment "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS[.fraction]"; a bare date takes the real current
    // time of day. Nothing when the text is not such a moment or names no real date.
    static std::optional<Clock::time_point> parseMoment(std::string_view text);
};

} // namespace wexo::server
