/*
 * Turns a period, a store and a few choices into parameterised SQLite queries over the orders and
 * returns the rows as JSON. Period bounds are whole milliseconds with both ends included, and
 * request words become enum values before they can shape any SQL. The queries share one
 * period-and-store filter and one way of binding it. Amounts stay integer cents until a row is
 * written out. The product ranking is the involved one: it can take whole days from a daily
 * summary table and the remaining hours from the order items.
 */
#include "sales_queries.h"

#include "sqlite_db.h"
#include "wire_time.h"

#include <string>

namespace wexo::server {

namespace {

// Day numbers below are epoch milliseconds divided by this, so day n runs from n * kDayMs to (n +
// 1) * kDayMs - 1.
constexpr std::int64_t kDayMs = 86400000;

// C++ division truncates towards zero, so one is taken off when there is a remainder and the signs
// differ: floorDiv(-1, 1000) is 0 - 1 = -1. b must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Rounds up by flooring the negated value: ceilDiv(1500, 1000) is -floorDiv(-1500, 1000) = 2.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

double reais(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

nlohmann::json textOrNull(const std::optional<std::string>& s) {
    return s ? nlohmann::json(*s) : nlohmann::json(nullptr);
}

// Orders of the period and store (0 = every store); ?1, ?2 are the period, ?3 the store. A literal, so
// each statement below is one literal joined by the compiler: GCC 12 at -O2 misreads the chain
// std::string(a) + b + c as writing past the string's buffer (-Warray-bounds).
#define WEXO_ORDERS_WHERE " p.datahora BETWEEN ?1 AND ?2 AND (?3 = 0 OR p.loja = ?3) "

// Fills the three parameters of WEXO_ORDERS_WHERE, which expects the orders table under the alias
// p. The statement is returned so that callers can chain their own parameters from ?4 on.
Statement& bindPeriod(Statement& s, const Period& p, std::int64_t store) {
    return s.bind(1, p.beginMs).bind(2, p.endMs).bind(3, store);
}

// Sums per local month of the orders in the period; the value column is chosen by the caller.
nlohmann::json perLocalMonth(sqlite3* db, const Period& p, std::int64_t store, const char* key,
                             bool average) {
    // Sorting by each month's earliest order, not by its number, keeps a period across New Year in
    // time order: 11, 12, 1, 2. A month without orders yields no row, so the count used as divisor
    // below is at least 1.
    Statement q(db, "SELECT CAST(strftime('%m', p.datahora / 1000, 'unixepoch', 'localtime') AS INTEGER) "
                    "AS mes, SUM(p.total), COUNT(*) FROM pedidos p WHERE" WEXO_ORDERS_WHERE
                    "GROUP BY mes ORDER BY MIN(p.datahora)");
    bindPeriod(q, p, store);
    // Made an array explicitly, because a default json value is null and an empty result has to be
    // written as [].
    auto out = nlohmann::json::array();
    while (q.step()) {
        const double total = reais(q.integer(1));
        out.push_back(
            {{"mes", q.integer(0)}, {key, average ? total / static_cast<double>(q.integer(2)) : total}});
    }
    return out;
}

} // namespace

// Rounds inwards so that no millisecond outside the given range gets in: 1500 to 3700 microseconds
// becomes 2 to 3. A range holding no whole millisecond ends up with begin after end, which BETWEEN
// matches to nothing.
Period periodOf(std::int64_t beginMicros, std::int64_t endMicros) {
    return {ceilDiv(beginMicros, 1000), floorDiv(endMicros, 1000)};
}

// The end is one millisecond before the next local year starts, so leap years and clock changes
// need no special case.
Period localYear(int year) {
    return {localToEpoch(year, 1, 1, 0, 0, 0) * 1000, localToEpoch(year + 1, 1, 1, 0, 0, 0) * 1000 - 1};
}

// Matches exactly, including case; any other word gives nothing, which leaves the answer to the
// caller.
std::optional<Measure> measureOf(std::string_view word) {
    if (word == "VENDAS")
        return Measure::Vendas;
    if (word == "QUANTIDADE")
        return Measure::Quantidade;
    if (word == "LUCRO")
        return Measure::Lucro;
    return std::nullopt;
}

std::optional<Grouping> groupingOf(std::string_view word) {
    if (word == "PRODUTO")
        return Grouping::Produto;
    if (word == "ESTRUTURA")
        return Grouping::Estrutura;
    if (word == "GRUPO")
        return Grouping::Grupo;
    if (word == "FORNECEDOR")
        return Grouping::Fornecedor;
    if (word == "MARCA")
        return Grouping::Marca;
    return std::nullopt;
}

nlohmann::json storeList(sqlite3* db) {
    Statement q(db, "SELECT loja, lojad FROM lojas ORDER BY loja");
    auto out = nlohmann::json::array();
    while (q.step())
        out.push_back({{"loja", q.integer(0)}, {"lojad", *q.text(1)}});
    return out;
}

nlohmann::json keyFigures(sqlite3* db, const Period& p, std::int64_t store, bool withCost) {
    // SUM over no rows is NULL, hence COALESCE. An aggregate without GROUP BY yields one row even
    // when no order matches, so a single step is enough.
    Statement q(db, "SELECT COUNT(*), COALESCE(SUM(p.total), 0), COALESCE(SUM(p.custo), 0) FROM pedidos p "
                    "WHERE" WEXO_ORDERS_WHERE);
    bindPeriod(q, p, store);
    q.step();
    const std::int64_t orders = q.integer(0);
    const std::int64_t total = q.integer(1);
    const std::int64_t cost = q.integer(2);
    nlohmann::json out = {
        {"sales_amount", reais(total)},
        {"orders", orders},
        {"average_ticket", orders ? reais(total) / static_cast<double>(orders) : 0.0},
    };
    // Cost and profit are only told to users allowed to see them.
    if (withCost) {
        out["cost"] = reais(cost);
        out["lucre"] = reais(total - cost);
        // Markup is profit relative to cost, not to sales: a total of 15000 and a cost of 10000
        // cents give 50.0. A zero cost gives 0 instead of dividing by zero.
        out["markup"] = cost ? static_cast<double>(total - cost) / static_cast<double>(cost) * 100.0 : 0.0;
    }
    return out;
}

nlohmann::json salesByPaymentMethod(sqlite3* db, const Period& p, std::int64_t store) {
    // ORDER BY 2 is the summed total; the id breaks ties so that the order is repeatable.
    Statement q(db, "SELECT f.nome, SUM(p.total), COUNT(*) FROM pedidos p "
                    "JOIN formas_pagamento f ON f.id = p.forma WHERE" WEXO_ORDERS_WHERE
                    "GROUP BY f.id ORDER BY 2 DESC, f.id");
    bindPeriod(q, p, store);
    auto out = nlohmann::json::array();
    while (q.step())
        out.push_back(
            {{"payment_method", *q.text(0)}, {"total", reais(q.integer(1))}, {"orders", q.integer(2)}});
    return out;
}

nlohmann::json averageTicketByMonth(sqlite3* db, const Period& year, std::int64_t store) {
    // The client reads the month's average ticket under "markup".
    return perLocalMonth(db, year, store, "markup", true);
}

nlohmann::json salesBySeller(sqlite3* db, const Period& p, std::int64_t store, std::int64_t seller) {
    // The store filter tests the order's store, while the loja returned is the seller's own, so
    // the two can differ. A seller of 0 means all sellers.
    Statement q(db, "SELECT v.matr, v.nome, v.loja, COUNT(*), SUM(p.total), SUM(p.total - p.custo) "
                    "FROM pedidos p JOIN vendedores v ON v.matr = p.vendedor WHERE" WEXO_ORDERS_WHERE
                    "AND (?4 = 0 OR p.vendedor = ?4) GROUP BY v.matr ORDER BY 5 DESC, v.matr");
    bindPeriod(q, p, store).bind(4, seller);
    auto out = nlohmann::json::array();
    while (q.step())
        out.push_back({{"matr", q.integer(0)},
                       {"seller", *q.text(1)},
                       {"loja", q.integer(2)},
                       {"orders", q.integer(3)},
                       {"invoicing", reais(q.integer(4))},
                       {"lucro", reais(q.integer(5))}});
    return out;
}

nlohmann::json salesByStore(sqlite3* db, const Period& p, std::int64_t store) {
    // The inner join starts from orders, so a store that sold nothing in the period is absent
    // rather than listed with zeros.
    Statement q(db, "SELECT l.loja, l.lojad, COUNT(*), SUM(p.total), SUM(p.total - p.custo) "
                    "FROM pedidos p JOIN lojas l ON l.loja = p.loja WHERE" WEXO_ORDERS_WHERE
                    "GROUP BY l.loja ORDER BY l.loja");
    bindPeriod(q, p, store);
    auto out = nlohmann::json::array();
    while (q.step())
        out.push_back({{"loja", q.integer(0)},
                       {"lojad", *q.text(1)},
                       {"orders", q.integer(2)},
                       {"invoicing", reais(q.integer(3))},
                       {"lucro", reais(q.integer(4))}});
    return out;
}

nlohmann::json monthlyVariation(sqlite3* db, const Period& p, std::int64_t store) {
    return perLocalMonth(db, p, store, "total", false);
}

nlohmann::json productRanking(sqlite3* db, const Period& p, std::int64_t store, Measure measure,
                              Grouping grouping, bool optimized, int limit) {
    // Fixed fragments picked by enum: nothing from the request is spliced into the SQL.
    const char* key = "pr.id";
    const char* name = "pr.descricao";
    const char* join = "";
    // Except for products themselves, each grouping joins its name table as d. Being an inner
    // join, it leaves out products whose grouping column is NULL or matches no row.
    switch (grouping) {
    case Grouping::Produto:
        break;
    case Grouping::Estrutura:
        key = "pr.estrutura", name = "d.nome", join = " JOIN estruturas d ON d.id = pr.estrutura ";
        break;
    case Grouping::Grupo:
        key = "pr.grupo", name = "d.nome", join = " JOIN grupos d ON d.id = pr.grupo ";
        break;
    case Grouping::Fornecedor:
        key = "pr.fornecedor", name = "d.nome", join = " JOIN fornecedores d ON d.id = pr.fornecedor ";
        break;
    case Grouping::Marca:
        key = "pr.marca", name = "d.nome", join = " JOIN marcas d ON d.id = pr.marca ";
        break;
    }
    const char* order = measure == Measure::Vendas       ? "vendas"
                        : measure == Measure::Quantidade ? "quantidade"
                                                         : "lucro";

    // The summary table holds whole UTC days (?5..?6); the partial days at both ends, ?1..?7 and
    // ?8..?2, come from the items. Without a whole day the head covers the period and the tail is empty.
    std::int64_t firstDay = ceilDiv(p.beginMs, kDayMs);
    // The end is inclusive, so 1 is added before dividing: a period ending at 4 * kDayMs - 1 has
    // day 3 as its last whole day. For a period from day 1.5 to day 4.25, the whole days are 2 and
    // 3, the head stops just before day 2 and the tail starts at day 4.
    std::int64_t lastDay = floorDiv(p.endMs + 1, kDayMs) - 1;
    std::int64_t headEnd = firstDay * kDayMs - 1;
    std::int64_t tailBegin = (lastDay + 1) * kDayMs;
    // Days 1 to 0 make the summary range empty. Without this reset, a period from day 1.25 to 1.75
    // would get a head ending after the period and a tail starting before it, counting its orders
    // twice and adding others.
    if (firstDay > lastDay)
        firstDay = 1, lastDay = 0, headEnd = p.endMs, tailBegin = p.endMs + 1;
    // Each source is summed per product first, so the join with the products sees a few
    // thousand rows whatever the length of the period.
    const auto items = [](const char* range) {
        return std::string(
                   "SELECT i.produto, SUM(i.quantidade), SUM(i.valor), SUM(i.custo) FROM pedidos p "
                   "JOIN itens i ON i.pedido = p.id WHERE (?3 = 0 OR p.loja = ?3) AND p.datahora BETWEEN ") +
               range + " GROUP BY i.produto";
    };
    // UNION ALL matters: plain UNION would drop one of two identical rows when a product sold the
    // same in head and tail. The outer query adds up the rows of each product.
    const std::string lines = optimized ? "SELECT produto, SUM(quantidade), SUM(valor), SUM(custo) FROM "
                                          "resumo_produtos_dia WHERE dia BETWEEN ?5 AND ?6 "
                                          "AND (?3 = 0 OR loja = ?3) GROUP BY produto UNION ALL " +
                                              items("?1 AND ?7") + " UNION ALL " + items("?8 AND ?2")
                                        : items("?1 AND ?2");

    const std::string sql =
        std::string("WITH linhas(produto, quantidade, valor, custo) AS (") + lines + ") SELECT " + key +
        ", " + name +
        ", SUM(l.valor) AS vendas, SUM(l.valor - l.custo) AS lucro, SUM(l.quantidade) AS quantidade " +
        "FROM linhas l JOIN produtos pr ON pr.id = l.produto" + join + " GROUP BY " + key + " ORDER BY " +
        order + " DESC, " + key + " LIMIT ?4";
    Statement q(db, sql);
    // The cast picks the integer overload, since a plain int is ambiguous between the 64-bit and
    // double ones.
    bindPeriod(q, p, store).bind(4, static_cast<std::int64_t>(limit));
    // Parameters ?5 to ?8 exist only in the optimized text; SQLite rejects binding an index the
    // statement lacks.
    if (optimized)
        q.bind(5, firstDay).bind(6, lastDay).bind(7, headEnd).bind(8, tailBegin);
    auto out = nlohmann::json::array();
    while (q.step())
        out.push_back({{"codigo", q.integer(0)},
                       {"descricao", textOrNull(q.text(1))},
                       {"vendas", reais(q.integer(2))},
                       {"lucro", reais(q.integer(3))},
                       {"quantidade", q.integer(4)}});
    return out;
}

} // namespace wexo::server
