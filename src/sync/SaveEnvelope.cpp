/*
 * Settles which board survives when two copies of a save meet. Merge first joins the ended game
 * ids of both copies and tests each copy against that joint set with IsLive. Two live boards are
 * folded by SaveMerge; otherwise at most one board is kept. ToJson and FromJson carry the result
 * as a document.
 */
#include "sync/SaveEnvelope.h"

#include <algorithm>

#include "sync/SaveMerge.h"

namespace pellamo {
namespace {

std::set<std::string> StringSet(const nlohmann::json& json, const char* key) {
    std::set<std::string> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.insert(v.get<std::string>());
    return out;
}

} // namespace

// Ending any one game of a merged set ends the whole set, since its aliases are checked as well.
bool SaveEnvelope::IsLive() const {
    if (!save || dead.count(gameId)) return false;
    return std::none_of(aliases.begin(), aliases.end(), [this](const std::string& id) { return dead.count(id) > 0; });
}

SaveEnvelope SaveEnvelope::Merge(const SaveEnvelope& a, const SaveEnvelope& b) {
    std::set<std::string> dead = a.dead;
    dead.insert(b.dead.begin(), b.dead.end());
    SaveEnvelope x = a;
    SaveEnvelope y = b;
    // Both copies need the joint set before IsLive runs, or a game ended on one side would still
    // look live on the other.
    x.dead = dead;
    y.dead = dead;
    const bool xLive = x.IsLive();
    const bool yLive = y.IsLive();
    if (!xLive || !yLive) {
        SaveEnvelope out = xLive ? x : y;
        if (!xLive && !yLive) {
            // Neither board may return, so the later copy supplies only the ids.
            out = x.updatedMs >= y.updatedMs ? x : y;
            out.save.reset();
        }
        // The stamp may come from the ended side, so a merge never moves it back.
        out.updatedMs = std::max(a.updatedMs, b.updatedMs);
        return out;
    }
    // On equal stamps the larger game id counts as later, so swapping `a` and `b` picks the same
    // board: at 500 each, "b2" is later than "a1".
    const bool bLater = y.updatedMs > x.updatedMs || (y.updatedMs == x.updatedMs && y.gameId > x.gameId);
    const SaveEnvelope& earlier = bLater ? x : y;
    const SaveEnvelope& later = bLater ? y : x;
    SaveEnvelope out = later;
    out.save = SaveMerge::Merge(*earlier.save, *later.save);
    // The smaller id names a merged game, so both devices agree on it.
    out.gameId = std::min(x.gameId, y.gameId);
    out.aliases.insert(earlier.aliases.begin(), earlier.aliases.end());
    out.aliases.insert(x.gameId);
    out.aliases.insert(y.gameId);
    return out;
}

nlohmann::json SaveEnvelope::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    json["puzzleId"] = puzzleId;
    json["gameId"] = gameId;
    json["aliases"] = aliases;
    json["updatedMs"] = updatedMs;
    json["save"] = save ? nlohmann::json(save->ToJson()) : nlohmann::json(nullptr);
    json["dead"] = dead;
    return json;
}

std::optional<SaveEnvelope> SaveEnvelope::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto id = json.find("puzzleId");
    const auto game = json.find("gameId");
    const auto updated = json.find("updatedMs");
    if (id == json.end() || !id->is_string() || game == json.end() || !game->is_string() || updated == json.end() ||
        !updated->is_number_integer())
        return std::nullopt;
    SaveEnvelope e;
    e.puzzleId = id->get<std::string>();
    e.gameId = game->get<std::string>();
    e.updatedMs = updated->get<int64_t>();
    e.aliases = StringSet(json, "aliases");
    e.aliases.insert(e.gameId);
    e.dead = StringSet(json, "dead");
    if (const auto s = json.find("save"); s != json.end() && s->is_object()) {
        e.save = PuzzleSaver::FromJsonString(s->dump());
        // An unreadable board rejects the envelope; letting it pass would look like a game without
        // a board.
        if (!e.save) return std::nullopt;
    }
    return e;
}

} // namespace pellamo
