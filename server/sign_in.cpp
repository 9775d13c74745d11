/*
 * Handles a sign-in from request to token. The company and body are validated first, then the
 * throttle is asked, and only an admitted attempt reads the account and pays for a password check.
 * A right password clears the throttle's counts, may have its stored hash renewed, and gets a
 * token.
 */
#include "sign_in.h"

#include "password_hash.h"
#include "sqlite_db.h"

#include <cstdio>

namespace wexo::server {

namespace {

Reply tooManyAttempts(std::chrono::seconds wait) {
    Reply reply = Reply::ofText(429, "Muitas tentativas de entrada. Tente novamente em " +
                                         std::to_string(wait.count()) + " segundos.");
    reply.headers.emplace_back("Retry-After", std::to_string(wait.count()));
    return reply;
}

struct Account {
    bool found = false;
    StoredPassword password;
};

// No row gives an Account with found false. A NULL hash is read as an empty string, the same form
// upgrade compares against.
Account readAccount(sqlite3* db, std::int64_t matr) {
    Statement q(db, "SELECT hash, sal, chave, iteracoes FROM usuarios WHERE matr = ?1");
    q.bind(1, matr);
    if (!q.step())
        return {};
    return {true,
            {q.text(0).value_or(std::string()), {q.blob(1), q.blob(2), static_cast<int>(q.integer(3))}}};
}

} // namespace

// The dummy is hashed once here, from a random password, and reused for every unknown account.
SignIn::SignIn(CompanyDatabases& companies, TokenStore& tokens, SignInThrottle& throttle)
    : mCompanies(companies)
    , mTokens(tokens)
    , mThrottle(throttle)
    , mDummy(hashPassword(randomHex(16))) {}

Reply SignIn::handle(const Request& r) const {
    const std::string company = r.header("wexo-bd");
    if (auto problem = mCompanies.problemWith(company); !problem.empty())
        return Reply::ofText(400, problem);
    // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
    const auto body = nlohmann::json::parse(r.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("matr") || !body.contains("senha") ||
        !body["senha"].is_string() || !(body["matr"].is_string() || body["matr"].is_number_integer()))
        return Reply::ofText(400, "Corpo da requisição inválido: informe \"matr\" e \"senha\".");

    // Stays empty for a negative number or a text wholeNumber rejects. The throttle key uses the
    // parsed value, so 7 and "7" share one count.
    std::optional<std::int64_t> matr;
    if (body["matr"].is_string())
        matr = wholeNumber(body["matr"].get<std::string>());
    else if (body["matr"].get<std::int64_t>() >= 0)
        matr = body["matr"].get<std::int64_t>();
    // A registration that cannot exist counts against the address alone.
    const std::string account = matr ? company + '/' + std::to_string(*matr) : std::string();
    if (const auto wait = mThrottle.admit(account, r.peer))
        return tooManyAttempts(*wait);

    const std::string& password = body["senha"].get_ref<const std::string&>();
    Account found;
    if (matr) {
        // Scoped to this block so that the database is let go before the slow password check.
        auto db = mCompanies.acquire(company);
        found = readAccount(db.handle(), *matr);
    }
    const PasswordCheck check =
        found.found ? checkPassword(password, found.password) : checkPassword(password, {mDummy, {}});
    // Both causes get the same answer, and found is tested as well, so a match with the dummy hash
    // could not sign anyone in.
    if (!found.found || check == PasswordCheck::wrong)
        return Reply::ofText(401, "Usuário ou senha inválidos.");

    mThrottle.succeeded(account, r.peer);
    if (check == PasswordCheck::rightButWeak)
        upgrade(company, *matr, found.password.argon2, password);
    const auto issued = mTokens.issue({company, *matr});
    return Reply::ofJson({{"token", issued.token}, {"expire", issued.expire}});
}

// Replaces the row's hash with an Argon2id one, unless another sign-in replaced it meanwhile. A
// failure leaves the old hash, which still works: the sign-in goes on.
void SignIn::upgrade(const std::string& company, std::int64_t matr, const std::string& oldHash,
                     const std::string& password) const {
    try {
        // Hashed before the database is opened for writing, so the slow step does not hold that
        // connection.
        const std::string fresh = hashPassword(password);
        const auto db = mCompanies.openForWriting(company);
        Statement q(db->handle(), "UPDATE usuarios SET hash = ?1, sal = x'', chave = x'', iteracoes = 0 "
                                  "WHERE matr = ?2 AND coalesce(hash, '') = ?3");
        q.bind(1, fresh).bind(2, matr).bind(3, oldHash);
        q.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wexo-server: não foi possível renovar o hash da senha de %lld em \"%s\": %s\n",
                     static_cast<long long>(matr), company.c_str(), e.what());
    }
}

} // namespace wexo::server
