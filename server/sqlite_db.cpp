#include "sqlite_db.h"

namespace wexo::server {

namespace {
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw SqlError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "sem conexão"));
}
} // namespace

Statement::Statement(sqlite3* db, std::string_view sql)
    : mDb(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &mStmt, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(mStmt);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(mStmt, index, value) != SQLITE_OK)
        fail(mDb, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(mStmt, index, value) != SQLITE_OK)
        fail(mDb, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(mStmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(mDb, "bind");
    return *this;
}

Statement& Statement::bind(int index, const void* data, int size) {
    if (sqlite3_bind_blob(mStmt, index, data, size, SQLITE_TRANSIENT) != SQLITE_OK)
        fail(mDb, "bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(mStmt, index) != SQLITE_OK)
        fail(mDb, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(mDb, "step");
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(mStmt, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(mStmt, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(mStmt, column) == SQLITE_NULL;
}

std::optional<std::string> Statement::text(int column) const {
    if (isNull(column))
        return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
    return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(mStmt, column)));
}

std::string Statement::blob(int column) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(mStmt, column));
    const int n = sqlite3_column_bytes(mStmt, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

Database::Database(const std::string& path, Mode mode) {
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::ReadOnly)
        flags |= SQLITE_OPEN_READONLY;
    else
        flags |= SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr) != SQLITE_OK) {
        std::string message = "open: " + std::string(mDb ? sqlite3_errmsg(mDb) : "sem memória");
        sqlite3_close(mDb);
        throw SqlError(message);
    }
    sqlite3_busy_timeout(mDb, 5000);
}

Database::~Database() {
    sqlite3_close(mDb);
}

void Database::exec(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(mDb, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "exec";
        sqlite3_free(error);
        throw SqlError(message);
    }
}

} // namespace wexo::server
