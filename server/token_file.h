#pragma once

#include "sqlite_db.h"
#include "token_store.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wexo::server {

// The token store's copy on disk, one SQLite file: a row per token, keyed by the SHA-256 digest
// of its text, so the file never holds anything that could be presented as a token.
class TokenFile {
public:
    struct Row {
        std::string digest;
        Grant grant;
        std::int64_t expire = 0; // Unix seconds
        bool revoked = false;
        bool retired = false;
        std::string family; // digest of the chain's first token
    };

    // Opens `path`, creating it when missing; throws SqlError when it cannot be read.
    explicit TokenFile(const std::string& path);

    // Opens `path`, drops the rows expired before `staleBefore` and reads the rest into `rows`. A
    // file that cannot be read is kept beside it as "<path>.bad" and replaced by an empty one; when
    // no file can be used at all, answers null. In both cases `notice` says what happened.
    static std::unique_ptr<TokenFile> open(const std::filesystem::path& path, std::int64_t staleBefore,
                                           std::vector<Row>& rows, std::string& notice);

    std::vector<Row> rows();
    void put(const Row& row);
    void retire(const std::string& digest);
    void revokeFamily(const std::string& family);
    // Brings every expiry later than `instant` back to it.
    void expireAt(std::int64_t instant);
    // Drops revoked rows and those expired before `staleBefore`.
    void forgetStale(std::int64_t staleBefore);

private:
    Database mDb;
};

} // namespace wexo::server
