/*
 * Builds one SQLite database per demo company and leaves alone those that already carry today's
 * date and the present generator version. prepareDemoData checks each file with isCurrent, and
 * generateCompany fills a partial file from the company's plan, then renames it into place.
 * Catalogue and orders draw from one Random seeded by the plan, so adding, removing or moving a
 * draw changes everything drawn after it. insertCatalog has to run before insertOrders, which
 * takes prices and costs from the products it returns. The summary table and the indexes come
 * last, since they are derived from the finished orders.
 */
#include "demo_data.h"

#include "data_folder.h"
#include "demo_catalog.h"
#include "password_hash.h"
#include "server_clock.h"
#include "sqlite_db.h"
#include "wire_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <set>

namespace wexo::server {

namespace {

// splitmix64: the same stream on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(unsigned long long seed)
        : mState(seed) {}
    // The state only ever grows by a fixed odd step, wrapping at 64 bits; the shifts and
    // multiplications scramble a copy of it, so the output never feeds back into the state.
    unsigned long long next() {
        unsigned long long z = (mState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Dropping 11 bits leaves 53, as many as a double holds exactly, so the result lies in [0, 1)
    // and never reaches 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Both ends are included: between(4, 6) adds 0, 1 or 2 to 4. hi must not be below lo, as hi =
    // lo - 1 would make the divisor 0.
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<unsigned long long>(hi - lo + 1));
    }
    bool chance(double p) { return unit() < p; }

private:
    unsigned long long mState;
};

// Picks an index with probability proportional to its weight.
class Weighted {
public:
    // Keeps running sums instead of the weights: 3, 5, 7 become 3, 8, 15. Weights must not be
    // negative, since the binary search in pick needs the sums in ascending order.
    explicit Weighted(const std::vector<double>& weights) {
        mCumulative.reserve(weights.size());
        double sum = 0;
        for (double w : weights)
            mCumulative.push_back(sum += w);
    }
    // Finds the first running sum strictly above x. With sums 3, 8, 15, an x of 2.9 gives index 0
    // and an x of 3 gives index 1. As unit() stays below 1, x stays below the last sum and the
    // index is in range. There must be at least one weight, and their sum must be positive.
    std::size_t pick(Random& rng) const {
        const double x = rng.unit() * mCumulative.back();
        return static_cast<std::size_t>(std::upper_bound(mCumulative.begin(), mCumulative.end(), x) -
                                        mCumulative.begin());
    }

private:
    std::vector<double> mCumulative;
};

constexpr const char* kSchema = R"sql(
CREATE TABLE meta(chave TEXT PRIMARY KEY, valor TEXT NOT NULL);
CREATE TABLE lojas(loja INTEGER PRIMARY KEY, lojad TEXT NOT NULL);
CREATE TABLE vendedores(matr INTEGER PRIMARY KEY, nome TEXT NOT NULL, loja INTEGER NOT NULL);
CREATE TABLE formas_pagamento(id INTEGER PRIMARY KEY, nome TEXT NOT NULL);
CREATE TABLE estruturas(id INTEGER PRIMARY KEY, nome TEXT NOT NULL);
CREATE TABLE grupos(id INTEGER PRIMARY KEY, nome TEXT NOT NULL);
CREATE TABLE fornecedores(id INTEGER PRIMARY KEY, nome TEXT NOT NULL);
CREATE TABLE marcas(id INTEGER PRIMARY KEY, nome TEXT NOT NULL);
-- Money in cents, so that every sum is exact whichever way it is added up.
CREATE TABLE produtos(id INTEGER PRIMARY KEY, descricao TEXT, estrutura INTEGER NOT NULL, grupo INTEGER NOT NULL,
                      fornecedor INTEGER NOT NULL, marca INTEGER NOT NULL, preco INTEGER NOT NULL, custo INTEGER NOT NULL);
-- datahora: milliseconds since the epoch, UTC.
CREATE TABLE pedidos(id INTEGER PRIMARY KEY, datahora INTEGER NOT NULL, loja INTEGER NOT NULL, vendedor INTEGER NOT NULL,
                     forma INTEGER NOT NULL, total INTEGER NOT NULL, custo INTEGER NOT NULL);
CREATE TABLE itens(pedido INTEGER NOT NULL, seq INTEGER NOT NULL, produto INTEGER NOT NULL, quantidade INTEGER NOT NULL,
                   valor INTEGER NOT NULL, custo INTEGER NOT NULL, PRIMARY KEY(pedido, seq)) WITHOUT ROWID;
-- Per UTC day (datahora / 86400000), store and product.
CREATE TABLE resumo_produtos_dia(dia INTEGER NOT NULL, loja INTEGER NOT NULL, produto INTEGER NOT NULL,
                                 quantidade INTEGER NOT NULL, valor INTEGER NOT NULL, custo INTEGER NOT NULL,
                                 PRIMARY KEY(dia, loja, produto)) WITHOUT ROWID;
-- hash: Argon2id, encoded. sal, chave, iteracoes: the PBKDF2 of rows an older server wrote, emptied
-- when the account's next sign-in replaces it with a hash.
CREATE TABLE usuarios(matr INTEGER PRIMARY KEY, nome TEXT NOT NULL, sal BLOB NOT NULL DEFAULT x'',
                      chave BLOB NOT NULL DEFAULT x'', iteracoes INTEGER NOT NULL DEFAULT 0, acesso TEXT NOT NULL,
                      menus TEXT NOT NULL, nivel INTEGER NOT NULL, loja INTEGER NOT NULL,
                      diasconsulta INTEGER NOT NULL, hash TEXT);
)sql";

// Run once the orders are in: filling the indexes in one go is cheaper than updating them at each
// insert, and the summary is computed from itens and pedidos. The integer division cuts at
// midnight UTC, so a sale's dia can differ from its local date. ANALYZE comes last so that its
// statistics cover the new indexes and the summary.
constexpr const char* kIndexes = R"sql(
-- Covering: the period's sums are read from the index alone.
CREATE INDEX pedidos_datahora ON pedidos(datahora, loja, total, custo, forma, vendedor);
CREATE INDEX pedidos_loja_datahora ON pedidos(loja, datahora, total, custo, forma, vendedor);
INSERT INTO resumo_produtos_dia
  SELECT p.datahora / 86400000, p.loja, i.produto, SUM(i.quantidade), SUM(i.valor), SUM(i.custo)
  FROM itens i JOIN pedidos p ON p.id = i.pedido GROUP BY 1, 2, 3;
ANALYZE;
)sql";

// Zero-padded, as in 2024-03-05. generateCompany stores this text and isCurrent compares against
// it, so a change of format makes existing files count as out of date.
std::string dateText(const LocalDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// Unit price and unit cost in cents.
struct Product {
    int price;
    int cost;
};

// Fills the catalogue tables and returns prices and costs indexed by product id, with slot 0
// unused.
std::vector<Product> insertCatalog(Database& db, const demo::CompanyPlan& plan, Random& rng) {
    Statement text(db.handle(), "INSERT INTO estruturas(id, nome) VALUES(?, ?)");
    Statement group(db.handle(), "INSERT INTO grupos(id, nome) VALUES(?, ?)");
    Statement supplier(db.handle(), "INSERT INTO fornecedores(id, nome) VALUES(?, ?)");
    Statement brand(db.handle(), "INSERT INTO marcas(id, nome) VALUES(?, ?)");
    Statement product(db.handle(),
                      "INSERT INTO produtos(id, descricao, estrutura, grupo, fornecedor, marca, preco, "
                      "custo) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");

    const auto& fams = demo::families();
    std::vector<std::string> structureNames;
    std::vector<std::string> groupNames;
    struct FamilyIds {
        // The id in estruturas, counted from 1.
        int structure;
        std::vector<int> groups; // one per noun
    };
    // Runs parallel to fams, so that ids[fi].groups[ni] is the group of noun ni in family fi.
    std::vector<FamilyIds> ids;
    for (const auto& f : fams) {
        const std::string structure = std::string(f.department) + " > " + f.section;
        // Families with the same department and section share one row. A name's position in the
        // list plus 1 is its id.
        auto it = std::find(structureNames.begin(), structureNames.end(), structure);
        if (it == structureNames.end()) {
            structureNames.push_back(structure);
            text.bind(1, static_cast<std::int64_t>(structureNames.size())).bind(2, structure).run();
            // push_back may have moved the elements, which invalidates the iterator, so it is
            // taken again.
            it = structureNames.end() - 1;
        }
        FamilyIds fid{static_cast<int>(it - structureNames.begin()) + 1, {}};
        for (const char* noun : f.nouns) {
            const std::string n = noun;
            // Only the noun's first word counts: in section "S", "Porta lisa" gives "S / Porta".
            // Without a space, find returns npos and substr keeps the whole noun.
            const std::string name = std::string(f.section) + " / " + n.substr(0, n.find(' '));
            auto g = std::find(groupNames.begin(), groupNames.end(), name);
            if (g == groupNames.end()) {
                groupNames.push_back(name);
                group.bind(1, static_cast<std::int64_t>(groupNames.size())).bind(2, name).run();
                g = groupNames.end() - 1;
            }
            fid.groups.push_back(static_cast<int>(g - groupNames.begin()) + 1);
        }
        ids.push_back(fid);
    }
    // Ids are list positions plus 1, here and for brands, matching how the product loop computes
    // its supplier and brand ids.
    for (std::size_t i = 0; i < demo::suppliers().size(); ++i)
        supplier.bind(1, static_cast<std::int64_t>(i + 1))
            .bind(2, std::string_view(demo::suppliers()[i]))
            .run();
    for (std::size_t i = 0; i < demo::brands().size(); ++i)
        brand.bind(1, static_cast<std::int64_t>(i + 1)).bind(2, std::string_view(demo::brands()[i])).run();

    // Which products lose money and which lack a description: fixed picks spread over the range.
    std::set<int> loss, nameless;
    // Repeated draws leave the set unchanged, so the loop runs until it holds that many distinct
    // ids. The count must not exceed plan.products, or the loop would never end. The same holds
    // for the next loop, which draws independently, so one product may be in both sets.
    while (static_cast<int>(loss.size()) < plan.lossMakingProducts)
        loss.insert(rng.between(1, plan.products));
    while (static_cast<int>(nameless.size()) < plan.productsWithoutDescription)
        nameless.insert(rng.between(1, plan.products));

    std::vector<Product> products(static_cast<std::size_t>(plan.products) + 1);
    std::set<std::string> used;
    for (int id = 1; id <= plan.products; ++id) {
        const std::size_t fi = static_cast<std::size_t>(rng.between(0, static_cast<int>(fams.size()) - 1));
        const auto& f = fams[fi];
        const std::size_t ni = static_cast<std::size_t>(rng.between(0, static_cast<int>(f.nouns.size()) - 1));
        const std::size_t bi =
            static_cast<std::size_t>(rng.between(0, static_cast<int>(demo::brands().size()) - 1));
        const char* size =
            f.sizes[static_cast<std::size_t>(rng.between(0, static_cast<int>(f.sizes.size()) - 1))];
        std::string description = std::string(f.nouns[ni]) + " " + demo::brands()[bi] + " " + size;
        // On a repeated text the variant follows from the id, not from a draw, so resolving a
        // clash does not shift the random stream. If that text is taken too, the id is appended:
        // product 57 ends in " 57".
        if (used.count(description)) {
            const auto& v = demo::variants();
            description = std::string(f.nouns[ni]) + " " + v[static_cast<std::size_t>(id) % v.size()] + " " +
                          demo::brands()[bi] + " " + size;
            if (used.count(description))
                description.append(1, ' ').append(std::to_string(id));
        }
        // Recorded for nameless products as well, although their text is not stored.
        used.insert(description);

        const int price = rng.between(f.minPriceCents, f.maxPriceCents);
        // Cost as a share of the price: 1.05 to 1.25 for a loss maker, 0.55 to 0.82 otherwise.
        // With a draw of 0.5, a price of 1000 cents costs 1150 or 685. Either branch draws exactly
        // once, so changing how many products lose money does not shift the later draws of this
        // loop by itself.
        const double margin = loss.count(id) ? 1.05 + 0.2 * rng.unit() : 0.55 + 0.27 * rng.unit();
        const int cost = static_cast<int>(std::lround(price * margin));
        products[static_cast<std::size_t>(id)] = {price, cost};
        // Suppliers follow the family, so a supplier's ranking means something.
        const int supplierId = static_cast<int>((fi * 7 + bi) % demo::suppliers().size()) + 1;

        product.bind(1, static_cast<std::int64_t>(id));
        // A product without a description is stored as NULL, not as an empty text; descricao is
        // the one column of produtos that is declared without NOT NULL and is not the key.
        if (nameless.count(id))
            product.bindNull(2);
        else
            product.bind(2, description);
        product.bind(3, static_cast<std::int64_t>(ids[fi].structure))
            .bind(4, static_cast<std::int64_t>(ids[fi].groups[ni]))
            .bind(5, static_cast<std::int64_t>(supplierId))
            .bind(6, static_cast<std::int64_t>(bi + 1))
            .bind(7, static_cast<std::int64_t>(price))
            .bind(8, static_cast<std::int64_t>(cost))
            .run();
    }
    return products;
}

// Copies stores, sellers, payment methods and users from the plan and the catalogue lists. It
// draws nothing from the random stream, so its place between the catalogue and the orders does not
// affect either.
void insertPeople(Database& db, const demo::CompanyPlan& plan) {
    Statement store(db.handle(), "INSERT INTO lojas(loja, lojad) VALUES(?, ?)");
    for (const auto& s : plan.stores)
        store.bind(1, static_cast<std::int64_t>(s.loja)).bind(2, s.lojad).run();
    Statement seller(db.handle(), "INSERT INTO vendedores(matr, nome, loja) VALUES(?, ?, ?)");
    for (const auto& s : plan.sellers)
        seller.bind(1, static_cast<std::int64_t>(s.matr))
            .bind(2, s.nome)
            .bind(3, static_cast<std::int64_t>(s.loja))
            .run();
    // The id is the position in paymentMethods() plus 1, the same number insertOrders computes
    // from its weighted pick. Reordering that list changes both together.
    Statement method(db.handle(), "INSERT INTO formas_pagamento(id, nome) VALUES(?, ?)");
    for (std::size_t i = 0; i < demo::paymentMethods().size(); ++i)
        method.bind(1, static_cast<std::int64_t>(i + 1))
            .bind(2, std::string_view(demo::paymentMethods()[i].name))
            .run();
    // sal, chave and iteracoes are left to their defaults, because these accounts get their
    // password in hash alone.
    Statement user(db.handle(),
                   "INSERT INTO usuarios(matr, nome, hash, acesso, menus, nivel, loja, diasconsulta) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& u : plan.users) {
        user.bind(1, static_cast<std::int64_t>(u.matr))
            .bind(2, u.nome)
            .bind(3, hashPassword(u.senha))
            .bind(4, u.acesso)
            .bind(5, u.menus)
            .bind(6, static_cast<std::int64_t>(u.nivel))
            .bind(7, static_cast<std::int64_t>(u.loja))
            .bind(8, static_cast<std::int64_t>(u.diasconsulta))
            .run();
    }
}

// Walks the days from oldest to newest, then the stores, then each store's orders. Each store with
// orders needs at least one seller in the plan, since a seller is drawn from that store's own
// list.
void insertOrders(Database& db, const demo::CompanyPlan& plan, const std::vector<Product>& products,
                  const LocalDate& today, Random& rng) {
    Statement order(
        db.handle(),
        "INSERT INTO pedidos(id, datahora, loja, vendedor, forma, total, custo) VALUES(?, ?, ?, ?, ?, ?, ?)");
    Statement item(
        db.handle(),
        "INSERT INTO itens(pedido, seq, produto, quantidade, valor, custo) VALUES(?, ?, ?, ?, ?, ?)");

    // A few products sell a lot, most sell a little.
    std::vector<double> popularity(products.size() - 1);
    // Becomes a random permutation of 1 to N, giving each product its place in the sales ranking
    // regardless of its id.
    std::vector<std::size_t> rank(popularity.size());
    std::iota(rank.begin(), rank.end(), std::size_t{1});
    // A Fisher-Yates shuffle written out, because the standard does not fix how std::shuffle uses
    // its generator and results could differ between libraries.
    for (std::size_t i = rank.size(); i > 1; --i)
        std::swap(rank[i - 1], rank[static_cast<std::size_t>(rng.next() % i)]);
    // The weight falls with the rank: 1 for rank 1, about 0.126 for rank 10 and about 0.016 for
    // rank 100.
    for (std::size_t i = 0; i < popularity.size(); ++i)
        popularity[i] = 1.0 / std::pow(static_cast<double>(rank[i]), 0.9);
    const Weighted pickProduct(popularity);

    std::vector<double> methodWeights;
    for (const auto& m : demo::paymentMethods())
        methodWeights.push_back(m.weight);
    const Weighted pickMethod(methodWeights);

    // Opening hours 8 to 21, busiest at lunch and after work.
    const std::vector<double> hourWeights = {3, 5, 7, 10, 11, 8, 6, 6, 7, 9, 11, 10, 7, 4};
    // Index 0 stands for 8 o'clock and index 13 for 21. The weights add up to 104, so noon, with
    // 11, gets about 10.6% of the orders.
    const Weighted pickHour(hourWeights);
    static constexpr double weekday[] = {0.6, 0.85, 0.9, 0.95, 1.0, 1.2, 1.35}; // Sunday first
    static constexpr double month[] = {0.9, 0.88, 0.95, 0.97, 1.0, 0.98, 1.0, 1.02, 0.98, 1.03, 1.1, 1.35};

    // Parallel to plan.stores, holding the matr of each store's sellers, so that an order's seller
    // belongs to its store.
    std::vector<std::vector<int>> sellersOf(plan.stores.size());
    for (std::size_t s = 0; s < plan.stores.size(); ++s)
        for (const auto& v : plan.sellers)
            if (v.loja == plan.stores[s].loja)
                sellersOf[s].push_back(v.matr);

    const std::int64_t lastDay = daysFromCivil(today.year, today.month, today.day);
    // Both ends count, hence the plus 1: with days = 1 the first day is today.
    const std::int64_t firstDay = lastDay - plan.days + 1;
    std::int64_t orderId = 0;
    for (std::int64_t day = firstDay; day <= lastDay; ++day) {
        // Civil date of the day number (inverse of daysFromCivil).
        const std::int64_t z = day + 719468;
        // Years are counted from 1 March, which puts the leap day at the end, in eras of 400 years
        // or 146097 days. Division truncates toward zero, so a negative z is shifted first to
        // round down. For day 0, z is 719468, era 4 and doe 135080.
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097;
        // Takes the leap days out before dividing by 365. Day 0 continues with yoe 369, doy 306
        // and mp 10, which is January when March is 0.
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int64_t mp = (5 * doy + 2) / 153;
        const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        // January and February belong to the year that began the March before, so they add one:
        // 369 + 1600 + 1 = 1970.
        const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
        // Adding 7 before the second modulo keeps days before 1970 in 0 to 6: day -5 gives -1,
        // then 6, a Saturday.
        const int dow = static_cast<int>((day + 4) % 7 + 7) % 7; // 1970-01-01 was a Thursday
        // Linear growth of 8% of the first day's level per 365 days: 1.08 after 365 days, 1.16
        // after 730.
        const double growth = 1.0 + 0.08 * static_cast<double>(day - firstDay) / 365.0;

        for (std::size_t s = 0; s < plan.stores.size(); ++s) {
            const double expected = plan.stores[s].ordersPerDay * weekday[dow] * month[m - 1] * growth;
            // Varies the expected count by up to 20% either way. A store with 100 orders a day
            // expects 182.25 on a December Saturday before growth, which gives 146 to 219 orders.
            const int count = static_cast<int>(std::lround(expected * (0.8 + 0.4 * rng.unit())));
            for (int n = 0; n < count; ++n) {
                const int hour = 8 + static_cast<int>(pickHour.pick(rng));
                const std::int64_t when =
                    localToEpoch(y, m, d, hour, rng.between(0, 59), rng.between(0, 59)) * 1000;
                const auto& sellers = sellersOf[s];
                const int seller =
                    sellers[static_cast<std::size_t>(rng.between(0, static_cast<int>(sellers.size()) - 1))];
                const int method = static_cast<int>(pickMethod.pick(rng)) + 1;

                // Ids rise by day and then by store, but not by time within a day, since each
                // order draws its own hour.
                ++orderId;
                std::int64_t total = 0, cost = 0;
                // Each further line comes with probability 0.64, up to 12, so 36% of orders have a
                // single line and the average is about 2.8.
                int lines = 1;
                while (lines < 12 && rng.chance(0.64))
                    ++lines;
                for (int line = 1; line <= lines; ++line) {
                    // The index starts at 0 and product ids at 1. Lines draw independently, so a
                    // product can appear twice in one order; the key on pedido and seq allows
                    // that.
                    const std::size_t p = pickProduct.pick(rng) + 1;
                    const double q = rng.unit();
                    // One unit in 70% of lines, two in 18%, three in 7% and four to six in the
                    // remaining 5%. Only that last case makes a further draw.
                    const int quantity = q < 0.7 ? 1 : q < 0.88 ? 2 : q < 0.95 ? 3 : rng.between(4, 6);
                    // The line's total, not the unit price: 3 units at 1999 are stored as 5997.
                    // The cast comes before the multiplication so that it is done in 64 bits.
                    const std::int64_t value = static_cast<std::int64_t>(products[p].price) * quantity;
                    const std::int64_t lineCost = static_cast<std::int64_t>(products[p].cost) * quantity;
                    item.bind(1, orderId)
                        .bind(2, static_cast<std::int64_t>(line))
                        .bind(3, static_cast<std::int64_t>(p))
                        .bind(4, static_cast<std::int64_t>(quantity))
                        .bind(5, value)
                        .bind(6, lineCost)
                        .run();
                    total += value;
                    cost += lineCost;
                }
                // Written after its lines because the totals are known only now. The schema
                // declares no foreign key that would require the order first. total and custo
                // equal the sums over its lines exactly.
                order.bind(1, orderId)
                    .bind(2, when)
                    .bind(3, static_cast<std::int64_t>(plan.stores[s].loja))
                    .bind(4, static_cast<std::int64_t>(seller))
                    .bind(5, static_cast<std::int64_t>(method))
                    .bind(6, total)
                    .bind(7, cost)
                    .run();
            }
        }
    }
}

// The final name only ever receives a finished database: if anything throws before the rename, the
// previous file stays as it was and the partial one is left for a later cleanup.
void generateCompany(const std::filesystem::path& file, const demo::CompanyPlan& plan,
                     const LocalDate& today) {
    // A name of its own, so that two servers starting on the same folder never write one file.
    const std::filesystem::path partial = file.string() + ".partial-" + randomHex(4);
    std::filesystem::remove(partial);
    {
        // The enclosing block ends the statements and then the database before the rename, since
        // Windows may refuse to rename a file that is still open.
        Database db(partial.string(), Database::Mode::Create);
        // A half-written file is thrown away, so durability while writing buys nothing.
        db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536;");
        db.exec(kSchema);
        // One transaction for all the rows; otherwise SQLite would commit each insert by itself,
        // which is far slower.
        db.exec("BEGIN");
        Random rng(plan.seed);
        const auto products = insertCatalog(db, plan, rng);
        insertPeople(db, plan);
        insertOrders(db, plan, products, today, rng);
        // The two values isCurrent reads back to decide whether the file can be kept.
        Statement meta(db.handle(), "INSERT INTO meta(chave, valor) VALUES(?, ?)");
        meta.bind(1, std::string_view("gerador")).bind(2, std::string_view(kGeneratorVersion)).run();
        meta.bind(1, std::string_view("gerado_em")).bind(2, dateText(today)).run();
        db.exec("COMMIT");
        db.exec(kIndexes);
    }
    std::filesystem::rename(partial, file);
}

// True only if both the generator version and the date match, so a new day or a new version leads
// to a rebuild.
bool isCurrent(const std::filesystem::path& file, const LocalDate& today) {
    if (!std::filesystem::exists(file))
        return false;
    try {
        Database db(file.string(), Database::Mode::ReadOnly);
        // Scalar subqueries yield one row even when a key is missing, with NULL in its place.
        Statement q(db.handle(), "SELECT (SELECT valor FROM meta WHERE chave = 'gerador'), "
                                 "(SELECT valor FROM meta WHERE chave = 'gerado_em')");
        return q.step() && q.text(0) == std::optional<std::string>(kGeneratorVersion) &&
               q.text(1) == std::optional<std::string>(dateText(today));
    } catch (const SqlError&) {
        // A file that cannot be read as a database, or has no meta table, counts as out of date
        // and is replaced rather than stopping the start.
        return false;
    }
}

} // namespace

double prepareDemoData(const std::filesystem::path& folder) {
    if (const auto notice = makePrivateFolder(folder))
        std::fprintf(stderr, "wexo-server: %s\n", notice->c_str());
    // Partial files left by a generation cut short go only while no other server of this folder is
    // generating; when one is, they wait for a later start.
    GenerationLock lock(folder);
    if (lock.tryAlone()) {
        if (const int removed = removeStalePartials(folder))
            std::fprintf(stderr,
                         "wexo-server: %d arquivo(s) parcial(is) de uma geração interrompida removido(s)\n",
                         removed);
    }
    // Shared before the first generateCompany call, which is where this run's own partial files
    // appear.
    lock.share();
    // Read once, so that both companies and their checks agree on the date even if midnight passes
    // during generation.
    const LocalDate today = localDateOf(std::chrono::system_clock::to_time_t(ServerClock::now()));
    // Two full years that end today: from this date two years ago.
    const std::int64_t span =
        daysFromCivil(today.year, today.month, today.day) -
        daysFromCivil(today.year - 2, today.month, today.month == 2 && today.day == 29 ? 28 : today.day) + 1;
    // The span includes both ends: from 2023-03-10 to 2025-03-10 is 732 days. On 29 February it
    // starts from the 28th, as the year two years earlier has no 29th. Only the first company
    // receives it; the other plan sets its own days.
    const std::vector<demo::CompanyPlan> companies = {demo::demoCompany(static_cast<int>(span)),
                                                      demo::filialCompany()};

    const auto start = std::chrono::steady_clock::now();
    bool generated = false;
    for (const auto& plan : companies) {
        const auto file = folder / (plan.name + ".db");
        // Checked per company, so one outdated file does not cause the other to be rebuilt.
        if (isCurrent(file, today))
            continue;
        std::fprintf(stderr, "wexo-server: gerando a base de demonstração \"%s\"...\n", plan.name.c_str());
        generateCompany(file, plan, today);
        generated = true;
    }
    // Covers the checks as well, so the result is small but not exactly zero when nothing had to
    // be generated.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (generated)
        std::fprintf(stderr, "wexo-server: bases geradas em %.2f s\n", seconds);
    return seconds;
}

} // namespace wexo::server
