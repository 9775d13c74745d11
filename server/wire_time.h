#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace wexo::server {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(int year, int month, int day);

// A date-time text of a data path: "yyyy-MM-dd[( |T)HH:mm[:ss[.fraction]]][Z]".
// With Z it is UTC; without, the server's local time. Answers microseconds since the epoch.
std::optional<std::int64_t> parseWireDateTime(std::string_view text);

// Local calendar time to the epoch (seconds); a time skipped by a DST change moves forward.
std::int64_t localToEpoch(int year, int month, int day, int hour, int minute, int second);

struct LocalDate {
    int year;
    int month;
    int day;
};
LocalDate localDateOf(std::time_t t);

// ISO-8601 with the local offset, e.g. 2024-10-17T14:23:45-03:00.
std::string isoWithOffset(std::time_t t);

} // namespace wexo::server
