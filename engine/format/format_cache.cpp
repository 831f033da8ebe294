#include "engine/format/format_cache.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/format/format_parser.h"

namespace gridwright::engine {

namespace {

// A sheet holds a few dozen formats at most; the bound only keeps generated patterns from
// growing the cache without end.
constexpr std::size_t kMaxEntries = 4096;

struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

std::shared_ptr<const ParsedFormat> CachedFormat(std::string_view pattern) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const ParsedFormat>, TransparentHash, std::equal_to<>> cache;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = cache.find(pattern); found != cache.end()) return found->second;
    }
    auto parsed = std::make_shared<const ParsedFormat>(ParseFormat(pattern));
    const std::lock_guard lock(mutex);
    if (cache.size() >= kMaxEntries) cache.clear();
    cache.emplace(std::string(pattern), parsed);
    return parsed;
}

}  // namespace gridwright::engine
