#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wexo::server {

// One misbehaviour for the requests whose path matches a pattern ("*" matches any run of
// characters, "/" included). Effects combine within a rule.
struct FaultRule {
    std::int64_t id = 0;
    std::string pattern;
    int latencyMs = 0;              // added before answering
    std::optional<unsigned> status; // forced status, with body as its text
    std::string body;
    bool notJson = false;     // status 200 with a body that is not JSON
    bool wrongTypes = false;  // every number of the answer becomes a text
    bool badMonth = false;    // one more record with "mes" 13
    bool dropMidBody = false; // half the body, then the connection is closed
    int trickleMs = 0;        // the body goes out in small pieces with this pause between them
    int trickleBytes = 16;
    bool latin1 = false;          // body in ISO-8859-1 and no charset in Content-Type
    std::optional<int> remaining; // how many more requests it applies to; unlimited when empty

    static std::optional<FaultRule> fromJson(const nlohmann::json& j, std::string& problem);
    nlohmann::json toJson() const;
};

bool globMatch(std::string_view pattern, std::string_view text);

// The switches and counters that tests drive through the control endpoint.
class FaultControl {
public:
    std::int64_t add(FaultRule rule);
    void clear();
    // The latest rule that matches the path, used up by one when it has a count.
    std::optional<FaultRule> take(std::string_view path);
    nlohmann::json rules() const;

    void count(const std::string& route, const std::string& path);
    nlohmann::json counters() const;
    void resetCounters();

private:
    mutable std::mutex mMutex;
    std::vector<FaultRule> mRules;
    std::int64_t mNextId = 1;
    std::map<std::string, std::int64_t> mRoutes;
    std::map<std::string, std::int64_t> mPaths;
    std::int64_t mTotal = 0;
};

// The answer's body as the rule shapes it.
void breakTypes(nlohmann::json& value);
void addBadMonth(nlohmann::json& value);
std::string toLatin1(std::string_view utf8);

} // namespace wexo::server
