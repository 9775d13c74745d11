#pragma once

#include <cstdint>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace wexo::server {

// What a signed-in user may see, read from the user's row at each request, so that a change of rights
// holds from the next request on. The codes are searched as the dashboard searches them: a
// case-sensitive substring of "acesso", the menu in lower case in "menus", level 3 and up granting
// everything but the days limit.
struct UserRights {
    std::int64_t matr = 0;
    std::int64_t ownStore = 0;
    std::int64_t days = 0;
    bool dashboard = false;    // menu edv
    bool anyStore = false;     // DAL
    bool costs = false;        // DLC
    bool otherSellers = false; // DOV
    bool recentOnly = false;   // DUD, whatever the level

    static std::optional<UserRights> of(sqlite3* db, std::int64_t matr);
    static UserRights fromRow(std::int64_t matr, const std::string& acesso, const std::string& menus,
                              std::int64_t nivel, std::int64_t loja, std::int64_t diasconsulta);

    // The earliest instant (ms since the epoch) a period may begin at `nowMs`: the whole days back from
    // now may not exceed the limit, as the dashboard counts them. Without the days limit, no bound.
    std::optional<std::int64_t> earliestBeginMs(std::int64_t nowMs) const;
};

} // namespace wexo::server
