#include "router.h"

#include "sales_queries.h"
#include "server_clock.h"
#include "sqlite_db.h"
#include "user_rights.h"
#include "wire_time.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

namespace wexo::server {

namespace {

Reply badRequest(std::string text) {
    return Reply::ofText(400, std::move(text));
}

Reply notFound() {
    return Reply::ofText(404, "Recurso não encontrado.");
}

Reply notAllowed() {
    return Reply::ofText(405, "Método não permitido.");
}

Reply refused(const std::string& text) {
    return Reply::ofText(403, text);
}

// What DLC guards, wherever an answer carries it. The average ticket's "markup" is the ticket itself
// and never passes here.
void stripCosts(nlohmann::json& body) {
    static constexpr const char* kCostKeys[] = {"cost", "lucre", "markup", "lucro", "custo"};
    auto strip = [](nlohmann::json& record) {
        if (record.is_object())
            for (const char* key : kCostKeys)
                record.erase(key);
    };
    if (body.is_array())
        for (auto& record : body)
            strip(record);
    else
        strip(body);
}

Reply sessionRefused() {
    return Reply::ofText(403, "Sessão inválida ou expirada. Entre novamente.");
}

std::string bearerOf(const Request& r) {
    const std::string h = r.header("authorization");
    if (h.size() <= 7)
        return {};
    std::string scheme = h.substr(0, 7);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "bearer " ? h.substr(7) : std::string();
}

struct UserRow {
    std::int64_t matr;
    std::string nome;
    std::string acesso;
    std::string menus;
    std::int64_t nivel;
    std::int64_t loja;
    std::int64_t diasconsulta;
};

std::optional<UserRow> findUser(sqlite3* db, std::int64_t matr) {
    Statement q(db,
                "SELECT matr, nome, acesso, menus, nivel, loja, diasconsulta FROM usuarios WHERE matr = ?1");
    q.bind(1, matr);
    if (!q.step())
        return std::nullopt;
    return UserRow{q.integer(0), *q.text(1),   *q.text(2),  *q.text(3),
                   q.integer(4), q.integer(5), q.integer(6)};
}

} // namespace

Router::Router(CompanyDatabases& companies, TokenStore& tokens, SignInThrottle& throttle, Settings settings)
    : mCompanies(companies)
    , mTokens(tokens)
    , mSignIn(companies, tokens, throttle)
    , mSettings(std::move(settings)) {}

bool Router::isSignIn(const Request& r) {
    return r.method == "POST" && routeOf(r.path) == "/api/v2/auth";
}

std::string Router::routeOf(std::string_view path) {
    const auto segments = splitPath(path);
    if (!segments)
        return std::string(path);
    const auto& s = *segments;
    std::size_t keep = s.size();
    if (s.size() >= 3 && s[0] == "api" && s[1] == "v2" && s[2] == "senhas")
        keep = 3;
    else if (s.size() >= 4 && s[0] == "api" && s[1] == "v1" && s[2] == "sales")
        keep = 4;
    std::string out;
    for (std::size_t i = 0; i < keep; ++i)
        out.append(1, '/').append(s[i]);
    return out.empty() ? "/" : out;
}

Reply Router::handle(const Request& r) const {
    const auto segments = splitPath(r.path);
    if (!segments)
        return badRequest("Caminho inválido.");
    const auto& s = *segments;
    if (s.size() < 3 || s[0] != "api")
        return notFound();

    if (s[1] == "v2") {
        if (s.size() == 3 && s[2] == "status")
            return r.method == "POST" ? Reply::ofJson({{"webservice", mSettings.version}}) : notAllowed();
        if (s[2] == "auth" && s.size() <= 4) {
            if (r.method != "POST")
                return notAllowed();
            if (s.size() == 3)
                return signIn(r);
            if (s[3] == "refresh")
                return refresh(r);
            if (s[3] == "revoke")
                return revoke(r);
            return notFound();
        }
        if (s[2] == "senhas" && s.size() == 4)
            return r.method == "GET" ? rights(r, s[3]) : notAllowed();
        return notFound();
    }
    if (s[1] == "v1")
        return r.method == "GET" ? data(r, s) : notAllowed();
    return notFound();
}

Reply Router::signIn(const Request& r) const {
    return mSignIn.handle(r);
}

Reply Router::refresh(const Request& r) const {
    const auto issued = mTokens.refresh(bearerOf(r));
    if (!issued)
        return Reply::ofText(403, "Token inválido, revogado ou já renovado.");
    return Reply::ofJson({{"token", issued->token}, {"expire", issued->expire}});
}

Reply Router::revoke(const Request& r) const {
    if (!mTokens.revoke(bearerOf(r)))
        return Reply::ofText(403, "Token inválido.");
    return Reply::ofJson({{"mensagem", "Sessão encerrada."}});
}

Reply Router::rights(const Request& r, const std::string& matrText) const {
    const auto grant = mTokens.valid(bearerOf(r));
    if (!grant)
        return sessionRefused();
    const auto matr = wholeNumber(matrText);
    if (!matr)
        return badRequest("Matrícula inválida.");
    auto db = mCompanies.acquire(grant->company);
    if (*matr != grant->matr) {
        const auto self = findUser(db.handle(), grant->matr);
        if (!self || self->nivel < 3)
            return Reply::ofText(403, "Sem permissão para consultar outro usuário.");
    }
    const auto user = findUser(db.handle(), *matr);
    if (!user)
        return Reply::ofText(404, "Usuário não encontrado.");
    return Reply::ofJson(nlohmann::json::array({{{"matr", user->matr},
                                                 {"nome", user->nome},
                                                 {"acesso", user->acesso},
                                                 {"menus", user->menus},
                                                 {"nivel", user->nivel},
                                                 {"loja", user->loja},
                                                 {"diasconsulta", user->diasconsulta}}}));
}

Reply Router::data(const Request& r, const std::vector<std::string>& s) const {
    const bool stores = s.size() == 3 && s[2] == "stores";
    const bool sales = s.size() >= 4 && s[2] == "sales";
    if (!stores && !sales)
        return notFound();
    const auto grant = mTokens.valid(bearerOf(r));
    if (!grant)
        return sessionRefused();
    const std::string company = r.header("wexo-bd");
    if (auto problem = mCompanies.problemWith(company); !problem.empty())
        return badRequest(problem);
    if (company != grant->company)
        return Reply::ofText(403, "A sessão pertence a outra base de dados.");
    auto db = mCompanies.acquire(company);
    // Read at each request: rights taken away hold from the next one.
    const auto rights = UserRights::of(db.handle(), grant->matr);
    if (!rights || !rights->dashboard)
        return refused("Sem permissão para o Dashboard de Vendas.");
    if (stores) {
        nlohmann::json list = storeList(db.handle());
        if (!rights->anyStore)
            list.erase(std::remove_if(
                           list.begin(), list.end(),
                           [&](const nlohmann::json& e) { return e.value("loja", 0) != rights->ownStore; }),
                       list.end());
        return Reply::ofJson(list);
    }
    return this->sales(db.handle(), *rights, std::vector<std::string>(s.begin() + 3, s.end()));
}

Reply Router::sales(sqlite3* db, const UserRights& rights, const std::vector<std::string>& a) const {
    const std::string& endpoint = a[0];
    const std::size_t argc = a.size() - 1;
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(ServerClock::now().time_since_epoch()).count();
    const std::optional<std::int64_t> earliest = rights.earliestBeginMs(nowMs);

    // Arguments shared by most endpoints: begin, end, store at positions from, from + 1, from + 2.
    struct Range {
        Period period{};
        std::int64_t store = 0;
        std::string problem;
    };
    auto rangeAt = [&](std::size_t from) {
        Range out;
        const auto begin = parseWireDateTime(a[from]);
        const auto end = parseWireDateTime(a[from + 1]);
        const auto store = wholeNumber(a[from + 2]);
        if (!begin)
            out.problem = "Data inicial inválida.";
        else if (!end)
            out.problem = "Data final inválida.";
        else if (!store)
            out.problem = "Loja inválida.";
        else
            out = {periodOf(*begin, *end), *store, {}};
        return out;
    };
    // Store 0 is "every store" only for those who may change the store; for the others, their own.
    auto selectedStore = [&](std::int64_t asked) -> std::optional<std::int64_t> {
        if (rights.anyStore)
            return asked;
        if (asked == 0 || asked == rights.ownStore)
            return rights.ownStore;
        return std::nullopt;
    };
    // Whose sales and which stores: without DOV, the user's own alone.
    auto ownOr = [&](std::int64_t asked, std::int64_t own) -> std::optional<std::int64_t> {
        if (rights.otherSellers)
            return asked;
        if (asked == 0 || asked == own)
            return own;
        return std::nullopt;
    };
    // Built only for the request that is refused, not for every one that passes.
    auto otherStore = [] {
        return refused("Sem permissão para consultar outra loja.");
    };
    auto tooOld = [&rights] {
        return refused("Sem permissão para consultar dados de mais de " + std::to_string(rights.days) +
                       " dias atrás.");
    };
    auto noCosts = [] {
        return refused("Sem permissão para ver lucro e custo.");
    };
    const bool yearly = endpoint == "average_ticket" || endpoint == "monthly_variation";
    // A period-bound answer past the days limit is refused; a yearly view counts only the days allowed.
    auto allowed = [&](Period& p) {
        if (!earliest || p.beginMs >= *earliest)
            return true;
        if (!yearly)
            return false;
        p.beginMs = *earliest;
        return true;
    };
    auto answer = [&](nlohmann::json body) {
        if (!rights.costs && !yearly)
            stripCosts(body);
        return Reply::ofJson(std::move(body));
    };

    if ((endpoint == "values" || endpoint == "by_payment_method" || endpoint == "by_store" ||
         endpoint == "monthly_variation") &&
        argc == 3) {
        Range range = rangeAt(1);
        if (!range.problem.empty())
            return badRequest(range.problem);
        if (!allowed(range.period))
            return tooOld();
        if (endpoint == "by_store") {
            // The store argument here filters the stores listed, not the selected store.
            const auto store = ownOr(range.store, rights.ownStore);
            if (!store)
                return refused("Sem permissão para consultar outras lojas.");
            return answer(salesByStore(db, range.period, *store));
        }
        const auto store = selectedStore(range.store);
        if (!store)
            return otherStore();
        if (endpoint == "values")
            return answer(keyFigures(db, range.period, *store, rights.costs));
        if (endpoint == "by_payment_method")
            return answer(salesByPaymentMethod(db, range.period, *store));
        return answer(monthlyVariation(db, range.period, *store));
    }
    if (endpoint == "by_seller" && argc == 4) {
        Range range = rangeAt(1);
        if (!range.problem.empty())
            return badRequest(range.problem);
        const auto askedSeller = wholeNumber(a[4]);
        if (!askedSeller)
            return badRequest("Vendedor inválido.");
        if (!allowed(range.period))
            return tooOld();
        const auto store = selectedStore(range.store);
        if (!store)
            return otherStore();
        const auto seller = ownOr(*askedSeller, rights.matr);
        if (!seller)
            return refused("Sem permissão para consultar outros vendedores.");
        return answer(salesBySeller(db, range.period, *store, *seller));
    }
    if (endpoint == "average_ticket" && argc == 2) {
        const auto year = wholeNumber(a[1]);
        const auto asked = wholeNumber(a[2]);
        if (!year || *year < 1900 || *year > 9999)
            return badRequest("Ano inválido.");
        if (!asked)
            return badRequest("Loja inválida.");
        const auto store = selectedStore(*asked);
        if (!store)
            return otherStore();
        Period period = localYear(static_cast<int>(*year));
        allowed(period);
        return answer(averageTicketByMonth(db, period, *store));
    }
    if (endpoint == "by_product" && argc == 6) {
        const auto measure = measureOf(a[1]);
        const auto grouping = groupingOf(a[2]);
        if (!measure)
            return badRequest("Medida desconhecida: use VENDAS, QUANTIDADE ou LUCRO.");
        if (!grouping)
            return badRequest(
                "Agrupamento desconhecido: use PRODUTO, ESTRUTURA, GRUPO, FORNECEDOR ou MARCA.");
        if (a[3] != "true" && a[3] != "false")
            return badRequest("Otimização inválida: use true ou false.");
        Range range = rangeAt(4);
        if (!range.problem.empty())
            return badRequest(range.problem);
        if (*measure == Measure::Lucro && !rights.costs)
            return noCosts();
        if (!allowed(range.period))
            return tooOld();
        const auto store = selectedStore(range.store);
        if (!store)
            return otherStore();
        return answer(productRanking(db, range.period, *store, *measure, *grouping, a[3] == "true",
                                     mSettings.productsLimit));
    }
    return notFound();
}

} // namespace wexo::server
