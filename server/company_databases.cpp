/*
 * Keeps one pool of SQLite connections for each usable .db file found in a folder when the object
 * is built, keyed by the file name without its extension. Construction first adds the password
 * hash column where it is due, then registers the file. Readers borrow a read-only connection
 * through a lease, whose destructor hands it back for the next caller. Writers get a connection of
 * their own, outside the pool. Both throw std::out_of_range for an unknown name, which problemWith
 * can report beforehand as a message.
 */
#include "company_databases.h"

#include <cstdio>
#include <stdexcept>

namespace wexo::server {

namespace {

bool hasColumn(sqlite3* db, std::string_view table, std::string_view column) {
    Statement q(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    q.bind(1, table).bind(2, column);
    return q.step();
}

// Files written before passwords were hashed with Argon2id lack the column of the hash. Under a
// write lock taken up front, so that servers starting together on one folder add it once.
void addPasswordHashColumn(const std::string& file) {
    Database db(file, Database::Mode::ReadWrite);
    // Looked at before locking, so a file that needs no change is never write-locked.
    if (!hasColumn(db.handle(), "usuarios", "matr") || hasColumn(db.handle(), "usuarios", "hash"))
        return;
    db.exec("BEGIN IMMEDIATE");
    try {
        // Asked again under the lock: another server may have added the column since the first
        // look, and a second ALTER TABLE would fail.
        if (!hasColumn(db.handle(), "usuarios", "hash"))
            db.exec("ALTER TABLE usuarios ADD COLUMN hash TEXT");
        db.exec("COMMIT");
    } catch (...) {
        // The result is ignored so that a failed rollback cannot hide the error rethrown below.
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

CompanyDatabases::CompanyDatabases(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".db")
            continue;
        const std::string name = entry.path().stem().string();
        if (!isValidName(name))
            continue;
        try {
            addPasswordHashColumn(entry.path().string());
        } catch (const SqlError& e) {
            // Served all the same: what it can answer, it answers.
            std::fprintf(stderr, "wexo-server: não foi possível atualizar a base \"%s\": %s\n", name.c_str(),
                         e.what());
        }
        mPools.emplace(name, std::make_unique<Pool>(entry.path().string()));
    }
}

// Accepts 1 to 64 ASCII letters, digits, underscores or hyphens. A dot is refused, so "a.b.db",
// whose stem is "a.b", is not served.
bool CompanyDatabases::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool CompanyDatabases::contains(std::string_view name) const {
    return mPools.find(name) != mPools.end();
}

// An empty result means the name can be used.
std::string CompanyDatabases::problemWith(const std::string& name) const {
    if (name.empty())
        return "Base de dados não informada (cabeçalho WEXO-BD).";
    if (!contains(name))
        return "Base de dados desconhecida.";
    return {};
}

std::vector<std::string> CompanyDatabases::names() const {
    std::vector<std::string> out;
    for (const auto& p : mPools)
        out.push_back(p.first);
    return out;
}

CompanyDatabases::Lease CompanyDatabases::acquire(std::string_view name) {
    const auto it = mPools.find(name);
    if (it == mPools.end())
        throw std::out_of_range("base desconhecida");
    return Lease(*it->second, it->second->take());
}

std::unique_ptr<Database> CompanyDatabases::openForWriting(std::string_view name) {
    const auto it = mPools.find(name);
    if (it == mPools.end())
        throw std::out_of_range("base desconhecida");
    return std::make_unique<Database>(it->second->file(), Database::Mode::ReadWrite);
}

// Opening happens after the lock is released, so a slow open does not hold up other threads.
// Nothing here caps the connections: when none is idle, another is opened.
std::unique_ptr<Database> CompanyDatabases::Pool::take() {
    {
        std::lock_guard lock(mMutex);
        if (!mIdle.empty()) {
            auto db = std::move(mIdle.back());
            mIdle.pop_back();
            return db;
        }
    }
    return std::make_unique<Database>(mFile, Database::Mode::ReadOnly);
}

void CompanyDatabases::Pool::give(std::unique_ptr<Database> db) {
    std::lock_guard lock(mMutex);
    mIdle.push_back(std::move(db));
}

// Keeps a plain pointer to the pool, which must therefore outlive the lease.
CompanyDatabases::Lease::Lease(Pool& pool, std::unique_ptr<Database> db)
    : mPool(&pool)
    , mDb(std::move(db)) {}

CompanyDatabases::Lease::~Lease() {
    // A lease whose connection was moved away has nothing to return; without this test a null
    // would enter the idle list.
    if (mDb)
        mPool->give(std::move(mDb));
}

} // namespace wexo::server
