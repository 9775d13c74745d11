/*
 * Holds the fault rules and request counters, and the helpers that reshape an answer's body. A
 * rule enters as JSON through fromJson, is stored by add, and take hands a copy of it to a request
 * whose path matches its pattern. One mutex guards both rules and counters, so connections on
 * different threads may call in freely. The body helpers keep no state and change only what they
 * are given.
 */
#include "fault_injection.h"

#include <algorithm>

namespace wexo::server {

namespace {
constexpr std::size_t kMaxCountedPaths = 10000;

// An absent key succeeds and leaves out at its default; a key that is present but null or of
// another type fails, and only then is problem written.
template <class T> bool readField(const nlohmann::json& j, const char* key, T& out, std::string& problem) {
    if (!j.contains(key))
        return true;
    try {
        out = j.at(key).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        problem = std::string("Campo \"") + key + "\" com tipo inválido.";
        return false;
    }
}
} // namespace

// problem must come in empty: the range checks report through it, and any text in it at the end
// rejects the rule.
std::optional<FaultRule> FaultRule::fromJson(const nlohmann::json& j, std::string& problem) {
    if (!j.is_object()) {
        problem = "Esperado um objeto JSON.";
        return std::nullopt;
    }
    FaultRule r;
    // Read into plain ints so that a negative status can be range-checked before the cast to
    // unsigned, and so that the rule's optionals stay empty when the key is absent.
    int status = 0;
    int times = -1;
    if (!readField(j, "path", r.pattern, problem) || !readField(j, "latency_ms", r.latencyMs, problem) ||
        !readField(j, "status", status, problem) || !readField(j, "body", r.body, problem) ||
        !readField(j, "not_json", r.notJson, problem) ||
        !readField(j, "wrong_types", r.wrongTypes, problem) ||
        !readField(j, "bad_month", r.badMonth, problem) || !readField(j, "drop", r.dropMidBody, problem) ||
        !readField(j, "trickle_ms", r.trickleMs, problem) ||
        !readField(j, "trickle_bytes", r.trickleBytes, problem) ||
        !readField(j, "latin1", r.latin1, problem) || !readField(j, "times", times, problem))
        return std::nullopt;
    // A misspelt key is an error, otherwise the rule would be accepted without the effect asked
    // for. A new field needs both a readField call and an entry here.
    for (const auto& item : j.items()) {
        static const std::vector<std::string> known = {"path",       "latency_ms",    "status",    "body",
                                                       "not_json",   "wrong_types",   "bad_month", "drop",
                                                       "trickle_ms", "trickle_bytes", "latin1",    "times"};
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            problem = "Campo desconhecido: " + item.key();
            return std::nullopt;
        }
    }
    if (r.pattern.empty())
        problem = "Informe \"path\", o padrão de caminho (\"*\" vale qualquer trecho).";
    else if (r.latencyMs < 0 || r.latencyMs > 600000)
        problem = "\"latency_ms\" deve estar entre 0 e 600000.";
    else if (j.contains("status") && (status < 100 || status > 599))
        problem = "\"status\" deve estar entre 100 e 599.";
    else if (r.trickleMs < 0 || r.trickleMs > 60000 || r.trickleBytes < 1 || r.trickleBytes > 65536)
        problem = "\"trickle_ms\" deve estar entre 0 e 60000 e \"trickle_bytes\" entre 1 e 65536.";
    else if (j.contains("times") && times < 1)
        problem = "\"times\" deve ser pelo menos 1.";
    if (!problem.empty())
        return std::nullopt;
    if (j.contains("status"))
        r.status = static_cast<unsigned>(status);
    if (j.contains("times"))
        r.remaining = times;
    return r;
}

// "times" is what is left, not the count first given. The "id" written here is a key fromJson
// refuses, so this output can't be posted back unchanged.
nlohmann::json FaultRule::toJson() const {
    nlohmann::json j = {{"id", id},
                        {"path", pattern},
                        {"latency_ms", latencyMs},
                        {"not_json", notJson},
                        {"wrong_types", wrongTypes},
                        {"bad_month", badMonth},
                        {"drop", dropMidBody},
                        {"trickle_ms", trickleMs},
                        {"trickle_bytes", trickleBytes},
                        {"latin1", latin1}};
    if (status) {
        j["status"] = *status;
        j["body"] = body;
    }
    if (remaining)
        j["times"] = *remaining;
    return j;
}

bool globMatch(std::string_view pattern, std::string_view text) {
    // Iterative match with backtracking to the last star: linear in practice, never recursive.
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, so a '*' in the text can't use up the pattern's
        // star as an ordinary character.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // Lets the last star swallow one more character and retries. "/a*c" on "/abcbc" first
            // reaches the pattern's end at index 3 with text left over, then comes back here until
            // its 'c' meets the final one.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "/a*" matches "/a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::int64_t FaultControl::add(FaultRule rule) {
    std::lock_guard lock(mMutex);
    // Replaces any id the caller set. Numbering goes on after clear(), so an id is not reused.
    rule.id = mNextId++;
    mRules.push_back(std::move(rule));
    return mRules.back().id;
}

void FaultControl::clear() {
    std::lock_guard lock(mMutex);
    mRules.clear();
}

// Searches from the newest rule back, so a later rule hides an older one for the same path until
// it is used up.
std::optional<FaultRule> FaultControl::take(std::string_view path) {
    std::lock_guard lock(mMutex);
    for (auto it = mRules.rbegin(); it != mRules.rend(); ++it) {
        if (!globMatch(it->pattern, path))
            continue;
        // Copied before the count drops, since the erase below destroys the original. With "times"
        // 2, the first call leaves 1 and the second reaches 0 and removes the rule.
        FaultRule out = *it;
        if (it->remaining && --*it->remaining == 0)
            mRules.erase(std::next(it).base());
        return out;
    }
    return std::nullopt;
}

nlohmann::json FaultControl::rules() const {
    std::lock_guard lock(mMutex);
    auto out = nlohmann::json::array();
    for (const auto& r : mRules)
        out.push_back(r.toJson());
    return out;
}

// Once a map is full, known keys still count up but new ones add only to the total, which may then
// exceed the sum of the entries.
void FaultControl::count(const std::string& route, const std::string& path) {
    std::lock_guard lock(mMutex);
    ++mTotal;
    // Bounded: a client sending made-up paths must not grow the maps without end.
    if (mRoutes.size() < kMaxCountedPaths || mRoutes.count(route))
        ++mRoutes[route];
    if (mPaths.size() < kMaxCountedPaths || mPaths.count(path))
        ++mPaths[path];
}

nlohmann::json FaultControl::counters() const {
    std::lock_guard lock(mMutex);
    return {{"total", mTotal}, {"routes", mRoutes}, {"paths", mPaths}};
}

void FaultControl::resetCounters() {
    std::lock_guard lock(mMutex);
    mTotal = 0;
    mRoutes.clear();
    mPaths.clear();
}

void breakTypes(nlohmann::json& value) {
    if (value.is_number()) {
        // 12.5 becomes "12.5"; texts, booleans and nulls stay as they are.
        value = value.dump();
    } else if (value.is_structured()) {
        for (auto& child : value)
            breakTypes(child);
    }
}

void addBadMonth(nlohmann::json& value) {
    if (!value.is_array())
        return;
    // A copy of the first record keeps the fields a reader expects, leaving the month as the odd
    // value; an empty array gets a minimal record.
    nlohmann::json extra = !value.empty() && value.front().is_object()
                               ? value.front()
                               : nlohmann::json{{"markup", 0.0}, {"total", 0.0}};
    extra["mes"] = 13;
    value.push_back(std::move(extra));
}

std::string toLatin1(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            // "é" is C3 A9: 3 << 6 is C0, and with 29 from the second byte gives E9.
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            out.push_back(cp < 0x100 ? static_cast<char>(cp) : '?');
            i += 2;
        } else {
            // Outside Latin-1: one '?' for the whole sequence.
            std::size_t n = (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
            out.push_back('?');
            // May step past the end when a sequence is cut short; the loop condition then ends the
            // conversion.
            i += n;
        }
    }
    return out;
}

} // namespace wexo::server
