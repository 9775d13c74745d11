#pragma once

#include "company_databases.h"
#include "reply.h"
#include "request.h"
#include "sign_in_throttle.h"
#include "token_store.h"

#include <string>

namespace wexo::server {

// POST /api/v2/auth: checks the password of a `usuarios` row and issues a token. Slow on purpose
// (one Argon2id hash per attempt, even for an account that does not exist, so that the time does
// not tell which exist) and throttled per account and per client address.
class SignIn {
public:
    SignIn(CompanyDatabases& companies, TokenStore& tokens, SignInThrottle& throttle);

    Reply handle(const Request& r) const;

private:
    void upgrade(const std::string& company, std::int64_t matr, const std::string& oldHash,
                 const std::string& password) const;

    CompanyDatabases& mCompanies;
    TokenStore& mTokens;
    SignInThrottle& mThrottle;
    std::string mDummy; // the hash an unknown account is checked against
};

} // namespace wexo::server
