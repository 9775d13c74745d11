#pragma once

#include "company_databases.h"
#include "reply.h"
#include "request.h"
#include "sign_in.h"
#include "sign_in_throttle.h"
#include "token_store.h"
#include "user_rights.h"

#include <string>

namespace wexo::server {

// Answers the web service's requests: sign-in and session under /api/v2, data under /api/v1.
class Router {
public:
    struct Settings {
        int productsLimit = 50;
        std::string version;
    };

    Router(CompanyDatabases& companies, TokenStore& tokens, SignInThrottle& throttle, Settings settings);

    // Safe to call from any thread.
    Reply handle(const Request& request) const;
    // A sign-in, whose password hash holds a CPU for a while: worth answering off the I/O threads.
    static bool isSignIn(const Request& request);

    // The request's endpoint without its arguments, e.g. "/api/v1/sales/values"; counters use it.
    static std::string routeOf(std::string_view path);

private:
    Reply signIn(const Request& r) const;
    Reply refresh(const Request& r) const;
    Reply revoke(const Request& r) const;
    Reply rights(const Request& r, const std::string& matr) const;
    Reply data(const Request& r, const std::vector<std::string>& segments) const;
    Reply sales(sqlite3* db, const UserRights& rights, const std::vector<std::string>& args) const;

    CompanyDatabases& mCompanies;
    TokenStore& mTokens;
    SignIn mSignIn;
    Settings mSettings;
};

} // namespace wexo::server
