#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace wexo::server {

// A closed interval of order times, in milliseconds since the epoch (UTC).
struct Period {
    std::int64_t beginMs;
    std::int64_t endMs;
};
// From the microseconds of two path date-times; the ends are inclusive.
Period periodOf(std::int64_t beginMicros, std::int64_t endMicros);
// Local 1 January of year to local 31 December 23:59:59.999.
Period localYear(int year);

enum class Measure { Vendas, Quantidade, Lucro };
enum class Grouping { Produto, Estrutura, Grupo, Fornecedor, Marca };
std::optional<Measure> measureOf(std::string_view word);
std::optional<Grouping> groupingOf(std::string_view word);

// Every figure is summed in cents by SQL and only turned into reais when written.
nlohmann::json storeList(sqlite3* db);
nlohmann::json keyFigures(sqlite3* db, const Period& p, std::int64_t store, bool withCost);
nlohmann::json salesByPaymentMethod(sqlite3* db, const Period& p, std::int64_t store);
// Per local month of `year` (a local calendar year, or the part of it a user may see).
nlohmann::json averageTicketByMonth(sqlite3* db, const Period& year, std::int64_t store);
nlohmann::json salesBySeller(sqlite3* db, const Period& p, std::int64_t store, std::int64_t seller);
nlohmann::json salesByStore(sqlite3* db, const Period& p, std::int64_t store);
nlohmann::json monthlyVariation(sqlite3* db, const Period& p, std::int64_t store);
nlohmann::json productRanking(sqlite3* db, const Period& p, std::int64_t store, Measure measure,
                              Grouping grouping, bool optimized, int limit);

} // namespace wexo::server
