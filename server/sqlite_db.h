#pragma once

#include <cstdint>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wexo::server {

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values only ever reach SQL through bind().
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const void* data, int size);
    Statement& bindNull(int index);

    // True while a row is available.
    bool step();
    // Runs to completion and makes the statement ready for new bindings.
    void run();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;
    std::optional<std::string> text(int column) const;
    std::string blob(int column) const;

private:
    sqlite3* mDb;
    sqlite3_stmt* mStmt = nullptr;
};

class Database {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    Database(const std::string& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    sqlite3* handle() const { return mDb; }

private:
    sqlite3* mDb = nullptr;
};

} // namespace wexo::server
