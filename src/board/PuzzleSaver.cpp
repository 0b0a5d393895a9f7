/*
 * Turns a live board into a save document and back. FromBoard walks the board once into a
 * PuzzleSaver that holds plain values; ToJson makes the document from those values alone, which
 * lets SaveToJsonFile hand the text work to the write queue. Reading goes the other way through
 * FromJsonString, which refuses only text that is not a JSON object and replaces other malformed
 * values with markers such as NaN, -1 or an empty list. HasUsableLocks and PlacesAnyPiece then
 * tell whether what was read fits a square grid of n by n pieces.
 */
#include "board/PuzzleSaver.h"
#include "board/SavedDockOrder.h"

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawDockManager.h"
#include "handling/JigsawPuzzleGroup.h"
#include "platform/core/Compat.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/io/BoundedJson.h"
#include "platform/io/FileIO.h"

namespace pellamo {
namespace {

using Json = nlohmann::ordered_json;
using State = JigsawPuzzlePart::State;
using PuzzleData = PuzzleSaver::PuzzleData;
using Vector2Int = PuzzleSaver::Vector2Int;

// Marks a number that is missing or unusable. NaN compares unequal even to itself, so the checks
// further down find it with std::isfinite and not with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The shortest text that reads back as the same float, so files stay small and readable
// ("12.5", not "12.5000000001"); a value that is not finite is written as null.
Json JsonFloat(float v) {
    // ReadFloat takes the null for a missing number, so a value that is not finite comes back as
    // NaN.
    if (!std::isfinite(v)) return nullptr;
    char buffer[32];
    *platform::FloatToChars(buffer, buffer + sizeof buffer, v) = '\0';
    // The JSON number is a double, so casting the float directly would print its binary error:
    // 0.1f would come out as 0.10000000149011612. Going through the short text gives the double
    // nearest to 0.1, which prints as 0.1.
    return std::strtod(buffer, nullptr);
}

// A number of the file as a float; anything else (or beyond the float range) reads as NaN.
float ReadFloat(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return kNaN;
    const double v = it->get<double>();
    // The range is tested while the value is still a double, because casting one beyond the float
    // range is undefined. For example, 1e39 reads as NaN.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return kNaN;
    return static_cast<float>(v);
}

// A whole number of the file; anything else (a fraction, out of the int range) reads as `fallback`.
int ReadInt(const nlohmann::json& json, const char* key, int fallback) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return fallback;
    const auto v = it->get<int64_t>();
    // A number above the int64 range wraps when read as int64_t: 18446744073709551615 would become
    // -1 and pass the range test below. Unsigned numbers are therefore compared in their own type
    // first.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return fallback;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

// Both coordinates count or neither does: with fallback -1, {"x": 3} gives (-1, -1) and not (3,
// -1). The smallest int serves as the marker for a missing coordinate, so a file that really holds
// that number is read as missing too.
Vector2Int ReadVector2Int(const nlohmann::json& json, const char* key, int fallback) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return {fallback, fallback};
    const int x = ReadInt(*it, "x", std::numeric_limits<int>::min());
    const int y = ReadInt(*it, "y", std::numeric_limits<int>::min());
    if (x == std::numeric_limits<int>::min() || y == std::numeric_limits<int>::min()) return {fallback, fallback};
    return {x, y};
}

// Unlike the whole-number version, a bad coordinate becomes NaN by itself and the other keeps its
// value; PlacesAnyPiece wants both to be finite.
platform::Vector2 ReadVector2(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return {kNaN, kNaN};
    return {ReadFloat(*it, "x"), ReadFloat(*it, "y")};
}

// An entry that cannot be read is still returned, off the grid at (-1, -1) and with a NaN
// position, so PlacesAnyPiece does not count it. Depth is 0 for an entry of a top-level list and 1
// for a piece inside a group, which ends the recursion after one level.
PuzzleData ReadEntry(const nlohmann::json& json, int depth) {
    PuzzleData entry;
    entry.location = {-1, -1};
    entry.position = {kNaN, kNaN};
    if (!json.is_object()) return entry;
    if (const auto it = json.find("name"); it != json.end() && it->is_string()) entry.name = it->get<std::string>();
    entry.kind = ReadInt(json, "kind", -1);
    entry.location = ReadVector2Int(json, "location", -1);
    entry.position = ReadVector2(json, "position");
    // Only groups hold entries, and groups hold only pieces: deeper nesting is not read.
    if (const auto it = json.find("childPuzzleParts"); depth == 0 && it != json.end() && it->is_array())
        for (const auto& child : *it) entry.childPuzzleParts.push_back(ReadEntry(child, depth + 1));
    return entry;
}

std::vector<PuzzleData> ReadEntries(const nlohmann::json& json, const char* key) {
    std::vector<PuzzleData> entries;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        platform::Log::Warning(std::string("PuzzleSaver: no list \"") + key + "\", read as empty");
        return entries;
    }
    // Each element gives one entry, so a single bad one does not cost the rest of the list.
    for (const auto& entry : *it) entries.push_back(ReadEntry(entry, 0));
    return entries;
}

std::vector<PieceLocks> ReadLocks(const nlohmann::json& json) {
    std::vector<PieceLocks> locks;
    const auto it = json.find("puzzlePartLocksList");
    if (it == json.end() || !it->is_array()) return locks;
    for (const auto& v : *it) {
        if (!v.is_object()) {
            // The place in the list is what ties locks to a cell, so a bad element is filled with
            // NaN and not dropped, which would shift all later cells. IsLock refuses NaN, so
            // HasUsableLocks then rejects the list.
            locks.push_back({kNaN, kNaN, kNaN, kNaN});
            continue;
        }
        locks.push_back({ReadFloat(v, "x"), ReadFloat(v, "y"), ReadFloat(v, "z"), ReadFloat(v, "w")});
    }
    return locks;
}

// Some writers put bare NaN or Infinity into their JSON; those numbers read as missing instead
// of turning the whole board into a bad file.
std::string ReplaceNonFiniteTokens(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Text inside quotes is copied unchanged, so a piece or board named "NaN" keeps its name.
    bool inString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            ++i;
            continue;
        }
        std::size_t matched = 0;
        // The minus sign has to go with its word: {"x": -Infinity} becomes {"x": null}, while
        // replacing only the word would leave -null, which is not JSON.
        for (const std::string_view token : {"-Infinity", "Infinity", "NaN"})
            if (text.compare(i, token.size(), token) == 0) matched = token.size();
        if (matched > 0) {
            out += "null";
            i += matched;
            continue;
        }
        if (c == '"') inString = true;
        out += c;
        ++i;
    }
    return out;
}

Json ToJson(Vector2Int v) {
    return Json{{"x", v.x}, {"y", v.y}};
}

// The keys must stay the same as those ReadEntry looks up. A single piece writes an empty child
// list.
Json ToJson(const PuzzleData& entry) {
    Json json = Json::object();
    json["name"] = entry.name;
    json["kind"] = entry.kind;
    json["location"] = ToJson(entry.location);
    json["position"] = Json{{"x", JsonFloat(entry.position.x)}, {"y", JsonFloat(entry.position.y)}};
    Json children = Json::array();
    for (const PuzzleData& child : entry.childPuzzleParts) children.push_back(ToJson(child));
    json["childPuzzleParts"] = std::move(children);
    return json;
}

// The grid cell identifies the piece for the checks on reading; the caller chooses the position,
// since a piece at home has no use for one.
PuzzleData PieceEntry(const JigsawPuzzlePart& part, platform::Vector2 position) {
    PuzzleData entry;
    entry.name = part.PuzzlePartName();
    entry.kind = static_cast<int>(PuzzleSaver::Kind::puzzlePart);
    entry.location = {part.posX, part.posY};
    entry.position = position;
    return entry;
}

// The link from piece to group can exist before the group lists the piece, so both sides are
// checked. The callers rely on this to write a piece either with its group or by itself, not
// twice.
bool IsListedInItsGroup(const JigsawPuzzlePart& part) {
    const JigsawPuzzleGroup* group = part.puzzleGroup.Get();
    if (!group) return false;
    const auto& list = group->puzzlePartList;
    return std::any_of(list.begin(), list.end(), [&part](const auto& ref) { return ref.Get() == &part; });
}

// For "saves/a.json" the result is "a.json"; a path without a slash is returned whole.
std::string LastPathComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The tray order: whole numbers only; anything else in the list is skipped.
std::vector<int> ReadDockOrder(const Json& json) {
    std::vector<int> order;
    const auto it = json.find("dockOrder");
    if (it == json.end()) return order;
    if (!it->is_array()) {
        platform::Log::Warning("PuzzleSaver: dockOrder is not a list, ignored");
        return order;
    }
    // The limits are tested on the 64-bit value before it is narrowed to int. The largest cell
    // accepted is 1048575, and repeated cells are kept as they come.
    for (const Json& cell : *it)
        if (cell.is_number_integer() && cell.get<int64_t>() >= 0 && cell.get<int64_t>() < (int64_t{1} << 20))
            order.push_back(cell.get<int>());
    return order;
}

// Accepts the whole numbers from -7 to 7. The finite test turns away the NaN that ReadLocks leaves
// for missing values.
bool IsLock(float v) {
    return std::isfinite(v) && std::floor(v) == v && std::fabs(v) <= 7.0f;
}

// The cut and the turns, which files of boards without them lack; anything malformed is logged and
// read as the classic cut and upright pieces.
void ReadPlayStyle(const nlohmann::json& json, PuzzleSaver& saver) {
    if (const auto it = json.find("cutStyle"); it != json.end()) {
        const auto style = it->is_string() ? CutStyleFromName(it->get<std::string>()) : std::nullopt;
        if (style) saver.cut.style = *style;
        else platform::Log::Warning("PuzzleSaver: unknown cutStyle, read as classic");
    }
    // A negative or fractional seed is passed over without a log line and the seed keeps its
    // default.
    if (const auto it = json.find("cutSeed"); it != json.end() && it->is_number_unsigned())
        saver.cut.seed = static_cast<uint32_t>(it->get<uint64_t>());
    if (const auto it = json.find("rotatePieces"); it != json.end() && it->is_boolean())
        saver.rotatePieces = it->get<bool>();
    const auto it = json.find("puzzlePartTurns");
    if (it == json.end()) return;
    // The size is compared with the lock list, so the locks must have been read into the saver
    // before this runs.
    if (!it->is_array() || it->size() != saver.puzzlePartLocksList.size()) {
        platform::Log::Warning("PuzzleSaver: puzzlePartTurns does not fit the lock list, read as upright");
        return;
    }
    for (const auto& v : *it) {
        const bool quarter =
            v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 360 && v.get<int64_t>() % 90 == 0;
        if (!quarter) platform::Log::Warning("PuzzleSaver: a turn that is not 0, 90, 180 or 270 read as 0");
        // A bad turn still takes its place as 0, which keeps the turns in step with the locks.
        saver.puzzlePartTurns.push_back(quarter ? static_cast<int>(v.get<int64_t>()) : 0);
    }
}

} // namespace

void PuzzleSaver::AddPuzzlePartHome(const JigsawPuzzlePart& part) {
    // The zero position is only a filler: PlacesAnyPiece looks at nothing but the cell for pieces
    // at home.
    puzzlePartsAtHome.push_back(PieceEntry(part, {0.0f, 0.0f}));
}

void PuzzleSaver::AddPuzzlePartToList(const JigsawPuzzlePart& part, std::vector<PuzzleData>& list) {
    list.push_back(PieceEntry(part, part.node().anchoredPosition()));
}

// Members are collected in two passes, first those the group lists and then those only found under
// its node, with the listed ones skipped the second time. The location is not set, because a group
// covers several cells and its children carry their own.
void PuzzleSaver::AddPuzzleGroup(const JigsawPuzzleGroup& group) {
    PuzzleData entry;
    entry.name = group.node().name();
    entry.kind = static_cast<int>(Kind::pozzleGroup);
    entry.position = group.node().anchoredPosition();
    for (const auto& member : group.puzzlePartList)
        if (const JigsawPuzzlePart* part = member.Get()) AddPuzzlePartToList(*part, entry.childPuzzleParts);
    // A piece flying in sits under the group a frame before the group lists it.
    for (const auto& child : group.node().children())
        if (const auto* part = child->GetComponent<JigsawPuzzlePart>(); part && !IsListedInItsGroup(*part))
            AddPuzzlePartToList(*part, entry.childPuzzleParts);
    puzzlePartsMoving.push_back(std::move(entry));
}

// A dragged piece is judged by one point, its node position converted into the dock's local space,
// so a piece that merely overlaps the tray with its edge does not count. Without a dock manager,
// only docked pieces do.
bool PuzzleSaver::IsHeldOverTheTrays(const JigsawPuzzleControl& board, const JigsawPuzzlePart& part) {
    if (part.state() == State::Docked) return true;
    if (part.state() != State::Dragging || !board.dockManager) return false;
    const platform::Node& area = board.dockManager->node();
    return area.rect().Contains(area.InverseTransformPoint(part.node().position()).xy());
}

PuzzleSaver PuzzleSaver::FromBoard(const JigsawPuzzleControl& board, const std::string& name) {
    PuzzleSaver saver;
    saver.Name = name;
    saver.dimention = {board.columnCount(), board.rowCount()};
    // Activity is not tested: while a scene is torn down every node reads inactive, and the save
    // made then must still hold the whole board.
    for (const JigsawPuzzlePart* part : board.AllPuzzleParts())
        if (part->state() == State::Home) saver.AddPuzzlePartHome(*part);
    if (board.movingRoot) {
        for (const auto& child : board.movingRoot->children()) {
            if (const auto* part = child->GetComponent<JigsawPuzzlePart>()) {
                // A piece on its way into a group is saved once, with the group it will sit in.
                // One held over the trays belongs there: left out, it is docked on restore
                // instead of coming back at a place off the board.
                if (!IsHeldOverTheTrays(board, *part) && !IsListedInItsGroup(*part))
                    AddPuzzlePartToList(*part, saver.puzzlePartsMoving);
            } else if (const auto* group = child->GetComponent<JigsawPuzzleGroup>()) saver.AddPuzzleGroup(*group);
        }
    }
    if (board.puzzleRootObj) {
        for (const auto& child : board.puzzleRootObj->children()) {
            if (const auto* part = child->GetComponent<JigsawPuzzlePart>()) {
                // Pieces at home were already taken by the first loop, so only the one being
                // dragged is added from here.
                if (part->state() == State::Dragging) AddPuzzlePartToList(*part, saver.puzzlePartsMoving);
            } else if (const auto* group = child->GetComponent<JigsawPuzzleGroup>()) {
                saver.AddPuzzleGroup(*group);
            }
        }
    }
    saver.cut = board.pieceCut();
    saver.rotatePieces = board.RotatesPieces();
    bool anyTurned = false;
    // Locks and turns are stored row by row, at x + y * columns: with 4 columns, cell (1, 2) is at
    // index 9. An empty cell still adds default locks and a turn of 0, so the cells after it keep
    // their index.
    for (int y = 0; y < board.rowCount(); ++y)
        for (int x = 0; x < board.columnCount(); ++x) {
            const JigsawPuzzlePart* part = board.puzzleParts(x, y);
            saver.puzzlePartLocksList.push_back(part ? part->puzzlePartLocks : PieceLocks{});
            saver.puzzlePartTurns.push_back(part ? part->turn() : 0);
            anyTurned = anyTurned || saver.puzzlePartTurns.back() != 0;
        }
    saver.dockOrder = SavedDockOrder::Of(board);
    // Turns are kept if the board rotates pieces or any piece is turned; otherwise the empty list
    // makes ToJson leave out both rotation keys.
    if (!saver.rotatePieces && !anyTurned) saver.puzzlePartTurns.clear();
    return saver;
}

Json PuzzleSaver::ToJson() const {
    Json json = Json::object();
    json["Name"] = Name;
    // The namespace must be written out, because inside this method the plain name ToJson finds
    // the member and hides the free functions.
    json["dimention"] = pellamo::ToJson(dimention);
    Json home = Json::array();
    for (const PuzzleData& entry : puzzlePartsAtHome) home.push_back(pellamo::ToJson(entry));
    json["puzzlePartsAtHome"] = std::move(home);
    Json moving = Json::array();
    for (const PuzzleData& entry : puzzlePartsMoving) moving.push_back(pellamo::ToJson(entry));
    json["puzzlePartsMoving"] = std::move(moving);
    Json locks = Json::array();
    for (const PieceLocks& l : puzzlePartLocksList)
        locks.push_back(
            Json{{"x", JsonFloat(l.x)}, {"y", JsonFloat(l.y)}, {"z", JsonFloat(l.z)}, {"w", JsonFloat(l.w)}});
    json["puzzlePartLocksList"] = std::move(locks);
    if (!dockOrder.empty()) json["dockOrder"] = dockOrder;
    // Absent keys read back as the defaults, so a classic board's file holds neither a style nor a
    // seed.
    if (cut.style != CutStyle::Classic) {
        json["cutStyle"] = std::string(CutStyleName(cut.style));
        json["cutSeed"] = cut.seed;
    }
    if (rotatePieces || !puzzlePartTurns.empty()) {
        json["rotatePieces"] = rotatePieces;
        json["puzzlePartTurns"] = puzzlePartTurns;
    }
    return json;
}

std::string PuzzleSaver::SaveToJsonString(const JigsawPuzzleControl& board, const std::string& name) {
    return FromBoard(board, name).ToJson().dump(2);
}

bool PuzzleSaver::SaveToJsonFile(const JigsawPuzzleControl& board, const std::string& path, platform::WriteMode mode,
                                 platform::WriteDone done) {
    platform::Log::Info("SaveToJsonFile: " + path);
    // Holds the snapshot by value, so building the text later does not touch the board.
    // std::function copies what it holds, so PuzzleSaver has to remain copyable.
    std::function<std::string()> build;
    try {
        // The snapshot is taken now; turning it into text, the slow part, runs on the writer
        // for an autosave, so the frame that saves only walks the board.
        build = [saver = FromBoard(board, LastPathComponent(path))] { return saver.ToJson().dump(2); };
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("SaveToJsonFile: ") + e.what());
        // The queue never gets the callback on this path, so the failure is reported here.
        if (done) done(false);
        return false;
    }
    return platform::FileWriteQueue::WriteBuilt(mode, path, std::move(build), std::move(done));
}

std::optional<PuzzleSaver> PuzzleSaver::FromJsonString(const std::string& text) {
    const auto json = platform::BoundedJson::Parse(ReplaceNonFiniteTokens(text));
    if (json.is_discarded()) {
        platform::Log::Error("PuzzleSaver: not JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        platform::Log::Error("PuzzleSaver: not a save document");
        return std::nullopt;
    }
    PuzzleSaver saver;
    if (const auto it = json.find("Name"); it != json.end() && it->is_string()) saver.Name = it->get<std::string>();
    saver.dimention = ReadVector2Int(json, "dimention", 0);
    saver.puzzlePartsAtHome = ReadEntries(json, "puzzlePartsAtHome");
    saver.puzzlePartsMoving = ReadEntries(json, "puzzlePartsMoving");
    saver.puzzlePartLocksList = ReadLocks(json);
    saver.dockOrder = ReadDockOrder(json);
    // Has to come after ReadLocks, whose list length decides whether the turns are accepted.
    ReadPlayStyle(json, saver);
    return saver;
}

std::optional<PuzzleSaver> PuzzleSaver::LoadFromJsonFile(const std::string& path) {
    platform::Log::Info("LoadFromJsonFile: " + path);
    const auto text = platform::FileIO::ReadAll(path);
    if (!text) {
        platform::Log::Error("LoadFromJsonFile: cannot read " + path);
        return std::nullopt;
    }
    return FromJsonString(*text);
}

bool PuzzleSaver::HasUsableLocks(int n) const {
    // This also keeps the lookups below in range. The factors are widened before multiplying,
    // since from n = 46341 the square no longer fits an int.
    if (n <= 0 || puzzlePartLocksList.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return false;
    const auto at = [&](int x, int y) -> const PieceLocks& {
        return puzzlePartLocksList[static_cast<std::size_t>(y * n + x)];
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const PieceLocks& l = at(x, y);
            if (!IsLock(l.x) || !IsLock(l.y) || !IsLock(l.z) || !IsLock(l.w)) return false;
            // Outer edges are straight; shared edges carry opposite values.
            if ((x == 0 && l.x != 0) || (x == n - 1 && l.z != 0) || (y == 0 && l.w != 0) || (y == n - 1 && l.y != 0))
                return false;
            // Looking only at the next column and the next row visits each shared edge once. z
            // faces column x + 1 and y faces row y + 1: if z is 3 here, the neighbour's x must be
            // -3, and a straight edge needs 0 on both sides.
            if (x + 1 < n && at(x + 1, y).x != -l.z) return false;
            if (y + 1 < n && at(x, y + 1).w != -l.y) return false;
        }
    }
    return true;
}

// One piece on the grid is enough. A loose piece or a group also needs a finite position, but the
// positions of pieces inside a group are not tested. The tray order is not considered, so a save
// with docked pieces only gives false.
bool PuzzleSaver::PlacesAnyPiece(int n) const {
    const auto onGrid = [n](const PuzzleData& e) {
        return e.location.x >= 0 && e.location.x < n && e.location.y >= 0 && e.location.y < n;
    };
    const auto finite = [](const PuzzleData& e) { return std::isfinite(e.position.x) && std::isfinite(e.position.y); };
    if (std::any_of(puzzlePartsAtHome.begin(), puzzlePartsAtHome.end(), onGrid)) return true;
    return std::any_of(puzzlePartsMoving.begin(), puzzlePartsMoving.end(), [&](const PuzzleData& e) {
        if (!finite(e)) return false;
        if (e.kind == static_cast<int>(Kind::puzzlePart)) return onGrid(e);
        return e.kind == static_cast<int>(Kind::pozzleGroup) &&
               std::any_of(e.childPuzzleParts.begin(), e.childPuzzleParts.end(), onGrid);
    });
}

} // namespace pellamo
