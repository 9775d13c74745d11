#include "user_rights.h"

#include "sqlite_db.h"

namespace wexo::server {

namespace {
constexpr std::int64_t kDayMs = 86400000;

bool holds(const std::string& codes, const char* code) {
    return codes.find(code) != std::string::npos;
}
} // namespace

UserRights UserRights::fromRow(std::int64_t matr, const std::string& acesso, const std::string& menus,
                               std::int64_t nivel, std::int64_t loja, std::int64_t diasconsulta) {
    const bool high = nivel >= 3;
    UserRights r;
    r.matr = matr;
    r.ownStore = loja;
    r.days = diasconsulta;
    r.dashboard = holds(menus, "edv") || high;
    r.anyStore = holds(acesso, "DAL") || high;
    r.costs = holds(acesso, "DLC") || high;
    r.otherSellers = holds(acesso, "DOV") || high;
    r.recentOnly = holds(acesso, "DUD");
    return r;
}

std::optional<UserRights> UserRights::of(sqlite3* db, std::int64_t matr) {
    Statement q(db, "SELECT acesso, menus, nivel, loja, diasconsulta FROM usuarios WHERE matr = ?1");
    q.bind(1, matr);
    if (!q.step())
        return std::nullopt;
    return fromRow(matr, q.text(0).value_or(""), q.text(1).value_or(""), q.integer(2), q.integer(3),
                   q.integer(4));
}

std::optional<std::int64_t> UserRights::earliestBeginMs(std::int64_t nowMs) const {
    if (!recentOnly)
        return std::nullopt;
    // 7 days and 23 hours back still counts as 7 whole days.
    return nowMs - (days + 1) * kDayMs + 1;
}

} // namespace wexo::server
