#pragma once

#include "sqlite_db.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wexo::server {

// The company databases found in the data folder at start-up. A request names one by the
// "WEXO-BD" header; the name is only ever looked up here, never turned into a path. Files an
// older server wrote are brought up to the current shape when found (before any request).
class CompanyDatabases {
public:
    explicit CompanyDatabases(const std::filesystem::path& folder);

    bool contains(std::string_view name) const;
    // What is wrong with the company a request names (a pt-BR text); empty when it is known.
    std::string problemWith(const std::string& name) const;
    std::vector<std::string> names() const;

    class Pool;
    // A read-only connection, returned to its pool when the lease ends.
    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<Database> db);
        ~Lease();
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        sqlite3* handle() const { return mDb->handle(); }

    private:
        Pool* mPool;
        std::unique_ptr<Database> mDb;
    };

    // Throws std::out_of_range for a name not in the catalogue.
    Lease acquire(std::string_view name);
    // A connection of its own that may write, for the rare write (a password hash remade).
    std::unique_ptr<Database> openForWriting(std::string_view name);

    class Pool {
    public:
        explicit Pool(std::string file)
            : mFile(std::move(file)) {}
        const std::string& file() const { return mFile; }
        std::unique_ptr<Database> take();
        void give(std::unique_ptr<Database> db);

    private:
        std::string mFile;
        std::mutex mMutex;
        std::vector<std::unique_ptr<Database>> mIdle;
    };

    static bool isValidName(std::string_view name);

private:
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> mPools;
};

} // namespace wexo::server
