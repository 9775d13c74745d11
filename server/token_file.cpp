#include "token_file.h"

#include <system_error>

namespace wexo::server {

namespace fs = std::filesystem;

TokenFile::TokenFile(const std::string& path)
    : mDb(path, Database::Mode::Create) {
    // A commit lands in the log without waiting for the disk: a crash of the server loses nothing,
    // a power cut at most the last sessions, never the file.
    mDb.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
             "CREATE TABLE IF NOT EXISTS tokens ("
             " digest TEXT PRIMARY KEY NOT NULL,"
             " company TEXT NOT NULL,"
             " matr INTEGER NOT NULL,"
             " expire INTEGER NOT NULL,"
             " revoked INTEGER NOT NULL) WITHOUT ROWID");
    // Files written before tokens were chained: each old row is a chain of its own.
    bool chained = false;
    {
        Statement columns(mDb.handle(), "SELECT name FROM pragma_table_info('tokens')");
        while (columns.step())
            chained = chained || columns.text(0) == "family";
    }
    if (!chained)
        mDb.exec("ALTER TABLE tokens ADD COLUMN family TEXT;"
                 "ALTER TABLE tokens ADD COLUMN retired INTEGER NOT NULL DEFAULT 0;"
                 "UPDATE tokens SET family = digest");
}

std::unique_ptr<TokenFile> TokenFile::open(const fs::path& path, std::int64_t staleBefore,
                                           std::vector<Row>& rows, std::string& notice) {
    rows.clear();
    std::string problem;
    try {
        auto file = std::make_unique<TokenFile>(path.string());
        file->forgetStale(staleBefore);
        rows = file->rows();
        return file;
    } catch (const SqlError& e) {
        problem = e.what();
    }
    // Set aside with its log, which would otherwise be replayed into the new file.
    std::error_code ec;
    const bool exists = fs::is_regular_file(path, ec);
    if (exists) {
        fs::rename(path, path.string() + ".bad", ec);
        if (!ec && fs::exists(path.string() + "-wal", ec))
            fs::rename(path.string() + "-wal", path.string() + ".bad-wal", ec);
        if (!ec)
            fs::remove(path.string() + "-shm", ec);
    }
    if (exists && !ec) {
        try {
            auto file = std::make_unique<TokenFile>(path.string());
            notice = "arquivo de tokens " + path.string() + " ilegível (" + problem + "); guardado como " +
                     path.string() + ".bad, começando sem sessões";
            return file;
        } catch (const SqlError& e) {
            problem = e.what();
        }
    }
    notice = "arquivo de tokens " + path.string() + " inutilizável (" + problem +
             "); começando sem sessões, que ficam só na memória";
    return nullptr;
}

std::vector<TokenFile::Row> TokenFile::rows() {
    std::vector<Row> out;
    Statement q(
        mDb.handle(),
        "SELECT digest, company, matr, expire, revoked, retired, COALESCE(family, digest) FROM tokens");
    while (q.step())
        out.push_back({q.text(0).value_or(""),
                       {q.text(1).value_or(""), q.integer(2)},
                       q.integer(3),
                       q.integer(4) != 0,
                       q.integer(5) != 0,
                       q.text(6).value_or("")});
    return out;
}

void TokenFile::put(const Row& row) {
    Statement(mDb.handle(), "INSERT OR REPLACE INTO tokens (digest, company, matr, expire, revoked, retired, "
                            "family) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, row.digest)
        .bind(2, row.grant.company)
        .bind(3, row.grant.matr)
        .bind(4, row.expire)
        .bind(5, std::int64_t{row.revoked})
        .bind(6, std::int64_t{row.retired})
        .bind(7, row.family.empty() ? row.digest : row.family)
        .run();
}

void TokenFile::retire(const std::string& digest) {
    Statement(mDb.handle(), "UPDATE tokens SET retired = 1 WHERE digest = ?1").bind(1, digest).run();
}

void TokenFile::revokeFamily(const std::string& family) {
    Statement(mDb.handle(), "UPDATE tokens SET revoked = 1 WHERE COALESCE(family, digest) = ?1")
        .bind(1, family)
        .run();
}

void TokenFile::expireAt(std::int64_t instant) {
    Statement(mDb.handle(), "UPDATE tokens SET expire = ?1 WHERE expire > ?1").bind(1, instant).run();
}

void TokenFile::forgetStale(std::int64_t staleBefore) {
    Statement(mDb.handle(), "DELETE FROM tokens WHERE revoked <> 0 OR expire < ?1")
        .bind(1, staleBefore)
        .run();
}

} // namespace wexo::server
