/*
 * Builds the puzzle catalogue from a sheet and answers questions about it: lists by category,
 * lookups by id, progress shares, shuffled picks and the puzzle that follows the current one.
 * Nearly every entry point reaches the one shared CatalogueState through State(), which loads the
 * shipped table on first use; the loader and SetRandomSource go through RawState() instead. Rows
 * pass through AddRow into `categories` (the order) and `levels` (the contents), then PutOwnPhotos
 * sets the player's photos in front. Both containers must hold the same names, because the
 * searches look up each category without checking the result. Progress comes from
 * PuzzleProgressSaver.
 */
#include "catalogue/PuzzleLevels.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/SheetTable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {

struct CatalogueState {
    bool loaded = false;
    std::vector<PuzzleCategory> categories;
    // Looked up by name; enumerated through `categories` so the order is the catalogue's.
    std::map<std::string, std::vector<PuzzleInfo>, std::less<>> levels;
    // The current category and puzzle are copies, not references into the lists, so they stay
    // valid when a list is rebuilt.
    PuzzleCategory currentCategory;
    std::optional<PuzzleInfo> currentPuzzleInfo;
    // The ids of the view the current puzzle was opened from, when that view is not a category
    // (My Puzzles); empty: Next walks the puzzle's own category.
    std::vector<std::string> nextOrder;
    // Empty means the process-wide generator; it is the one field that a reload carries over.
    PuzzleLevels::RandomSource random;
};

// The state without the load on first use. The loader has to start here: through State() it would
// find `loaded` still false and call itself again.
CatalogueState& RawState() {
    static platform::ProcessLocal<CatalogueState> state;
    return *state;
}

// Every query and field touches the catalogue through here, so the first one loads it.
CatalogueState& State() {
    CatalogueState& state = RawState();
    if (!state.loaded) PuzzleLevels::LoadLevelsFromSheet(SheetTable(PuzzleLevels::kTableResPath));
    return state;
}

// Gives GetLevelByCategoryName something lasting to refer to when the name is unknown.
const std::vector<PuzzleInfo> kNoPuzzles;

// Strips asterisks and spaces from both ends and leaves those inside alone: "* ab c*" becomes "ab
// c", and a cell of nothing else becomes an empty id.
std::string TrimId(const std::string& cell) {
    const auto first = cell.find_first_not_of("* ");
    if (first == std::string::npos) return {};
    const auto last = cell.find_last_not_of("* ");
    return cell.substr(first, last - first + 1);
}

// Only the id and category are filled in, without a catalogue lookup. Rows of the sheet always
// carry LicenseInfo, so comparing this record with the sheet's own row for the id by == gives
// false.
PuzzleInfo DefaultPuzzle() {
    PuzzleInfo info;
    info.id = PuzzleLevels::kDefaultPuzzleId;
    info.categoryName = PuzzleLevels::kDefaultCategoryName;
    return info;
}

// FNV-1a: a fixed order that does not change between runs or builds.
uint32_t StableHash(const std::string& text) {
    uint32_t hash = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended, which would make the hash
    // depend on the platform's char. The product wraps modulo 2^32.
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

float DrawUniform(CatalogueState& state) {
    if (state.random) return state.random();
    return platform::Random::Range(0.0f, 1.0f); // the process-wide generator, like every draw
}

void AddRow(CatalogueState& state, const SheetTable& table, int row) {
    const std::string& name = table.GetValue(row, Column::B);
    // try_emplace finds the list or creates it, and only a new name enters `categories`. Rows of
    // one category therefore need not be adjacent: A, B, A gives the order A, B with two puzzles
    // under A.
    auto [list, isNew] = state.levels.try_emplace(name);
    if (isNew) state.categories.push_back(PuzzleCategory{name});
    PuzzleInfo info;
    info.categoryName = name;
    info.id = TrimId(table.GetValue(row, Column::C));
    info.comment = table.GetValue(row, Column::D);
    // The credit fields take columns F, G, E in that order, not in the order of the sheet.
    info.LicenseInfo = ImageLicenseInfo{table.GetValue(row, Column::F), table.GetValue(row, Column::G),
                                        table.GetValue(row, Column::E)};
    list->second.push_back(std::move(info));
}

// The player's photos come first among the categories, while there are any.
void PutOwnPhotos(CatalogueState& state) {
    const std::string name = OwnPhotoLibrary::kCategoryName;
    // The old photo category goes first from both containers, so repeated calls never list it
    // twice, and with no photos left it vanishes altogether.
    std::erase_if(state.categories, [&](const PuzzleCategory& c) { return c.Name == name; });
    state.levels.erase(name);
    std::vector<PuzzleInfo> photos;
    for (const auto& entry : OwnPhotoLibrary::Entries()) {
        PuzzleInfo info;
        info.categoryName = name;
        info.id = entry.id;
        info.comment = entry.name;
        photos.push_back(std::move(info));
    }
    if (photos.empty()) return;
    state.categories.insert(state.categories.begin(), PuzzleCategory{name});
    state.levels.emplace(name, std::move(photos));
}

} // namespace

void PuzzleLevels::LoadLevelsFromSheet(const SheetTable& table) {
    const auto start = std::chrono::steady_clock::now();
    CatalogueState& state = RawState();
    // The reset below would drop the injected random source, so it is set aside and put back.
    RandomSource keepRandom = std::move(state.random);
    state = CatalogueState{};
    // Set before the rows are read, so that a call to State() during the load does not start
    // another load.
    state.loaded = true;
    state.random = std::move(keepRandom);
    state.currentCategory = PuzzleCategory{kPlaceholderCategoryName};
    state.currentPuzzleInfo = DefaultPuzzle();
    int puzzles = 0;
    // Rows count from 1 and row 1 is never read. An empty column A skips just that row, while a
    // filled A with an empty C ends the reading, whatever follows.
    for (int row = 2; row <= table.RowCount(); ++row) {
        if (table.GetValue(row, Column::A).empty()) continue;
        if (table.GetValue(row, Column::C).empty()) break; // the catalogue ends here
        AddRow(state, table, row);
        ++puzzles;
    }
    // A sheet's own rows of that name would be hidden behind the photos; the photos win.
    PutOwnPhotos(state);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    platform::Log::Info("LoadLevelsFromSheet: " + std::to_string(puzzles) + " puzzles in " +
                        std::to_string(state.categories.size()) + " categories, " + std::to_string(ms) + " ms");
}

void PuzzleLevels::ReloadOwnPhotos() {
    CatalogueState& state = State();
    PutOwnPhotos(state);
    // The current puzzle is a copy and would outlive its deleted photo, hence the lookup by id
    // after the rebuild.
    if (state.currentPuzzleInfo && state.currentPuzzleInfo->categoryName == OwnPhotoLibrary::kCategoryName &&
        !FindPuzzleInfo(state.currentPuzzleInfo->id))
        state.currentPuzzleInfo = DefaultPuzzle();
}

bool PuzzleLevels::IsOwnPhoto(const PuzzleInfo& info) {
    return info.categoryName == OwnPhotoLibrary::kCategoryName;
}

void PuzzleLevels::SetRandomSource(RandomSource source) {
    // Goes past State() so that setting a source does not trigger the load; the source survives a
    // later load anyway.
    RawState().random = std::move(source);
}

std::optional<PuzzleInfo> PuzzleLevels::currentPuzzleInfo() {
    return State().currentPuzzleInfo;
}

void PuzzleLevels::SetCurrentPuzzleInfo(std::optional<PuzzleInfo> info) {
    // State() must load before the value is stored: a first load coming afterwards would put the
    // default puzzle back over it. The same holds for the category and the Next order.
    CatalogueState& state = State();
    platform::Log::Info("Set Current Puzzle: " + (info ? info->id : std::string("NULL")));
    state.currentPuzzleInfo = std::move(info);
}

PuzzleCategory PuzzleLevels::currentCategory() {
    return State().currentCategory;
}

const std::vector<PuzzleCategory>& PuzzleLevels::categories() {
    return State().categories;
}

void PuzzleLevels::SetCurrentCategory(const std::string& name) {
    CatalogueState& state = State();
    const auto it = std::find_if(state.categories.begin(), state.categories.end(),
                                 [&](const PuzzleCategory& c) { return c.Name == name; });
    if (it != state.categories.end()) {
        state.currentCategory = *it;
        return;
    }
    platform::Log::Warning("Category not found: " + name);
    state.currentCategory = PuzzleCategory{name};
}

// The result refers into the map. ReloadOwnPhotos leaves the other categories' lists in place but
// destroys the photo list, and a full load replaces them all.
const std::vector<PuzzleInfo>& PuzzleLevels::GetLevelByCategoryName(const std::string& name) {
    const CatalogueState& state = State();
    const auto it = state.levels.find(name);
    return it != state.levels.end() ? it->second : kNoPuzzles;
}

const std::vector<PuzzleInfo>& PuzzleLevels::GetCurrentLevel() {
    return GetLevelByCategoryName(State().currentCategory.Name);
}

float PuzzleLevels::GetCategoryProgress(const std::string& name) {
    const auto& puzzles = GetLevelByCategoryName(name);
    if (puzzles.empty()) return 0.0f; // only a name outside the catalogue has no puzzles
    float sum = 0.0f;
    for (const auto& info : puzzles) {
        const int progress = PuzzleProgressSaver::GetPuzzleProgress(info.id);
        // Any started puzzle counts half, however far it is: progress of 100, 40, 0 and 0 gives
        // 1.5 / 4 = 0.375.
        sum += progress == 100 ? 1.0f : (progress > 0 ? 0.5f : 0.0f);
    }
    return sum / static_cast<float>(puzzles.size());
}

std::optional<PuzzleInfo> PuzzleLevels::FindPuzzleInfo(const std::string& id) {
    const CatalogueState& state = State();
    for (const auto& category : state.categories) {
        for (const auto& info : state.levels.find(category.Name)->second) {
            if (info.id == id) return info;
        }
    }
    return std::nullopt;
}

std::vector<PuzzleInfo> PuzzleLevels::GetPuzzleList(PuzzleFilter filter) {
    std::vector<PuzzleInfo> result;
    // The order is the saver's, newest first. An id with a progress record but no catalogue entry
    // is logged and left out.
    for (const auto& id : PuzzleProgressSaver::GetPuzzleIds(filter)) {
        if (auto info = FindPuzzleInfo(id)) {
            result.push_back(std::move(*info));
        } else if (id != kDebugSaveId) {
            platform::Log::Error("GetPuzzleList(" + PuzzleFilterName(filter) + "), Puzzle not found: " + id);
        }
    }
    return result;
}

std::vector<PuzzleInfo> PuzzleLevels::GetRandomPuzzleList(int count, bool isRandom) {
    CatalogueState& state = State();
    std::vector<std::pair<double, PuzzleInfo>> keyed;
    for (const auto& category : state.categories) {
        if (category.Name == OwnPhotoLibrary::kCategoryName) continue; // Discover shows shipped pictures
        for (const auto& info : state.levels.find(category.Name)->second) {
            // Both as doubles: a float key would round the 32-bit hash, so distinct puzzles could tie.
            const double key = isRandom ? static_cast<double>(DrawUniform(state))
                                        : static_cast<double>(StableHash(info.categoryName + info.id));
            keyed.emplace_back(key, info);
        }
    }
    // Equal keys keep catalogue order, as the sort is stable.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size; a count above the supply yields everything.
    const size_t take = std::min(keyed.size(), static_cast<size_t>(std::max(count, 0)));
    std::vector<PuzzleInfo> result;
    result.reserve(take);
    for (size_t i = 0; i < take; ++i) result.push_back(std::move(keyed[i].second));
    return result;
}

namespace {

// The entry after `current` in `list` that `usable` accepts, wrapping once with `infinite`;
// never `current` itself (a view of one puzzle has no next).
std::optional<PuzzleInfo> NextInOrder(const std::vector<PuzzleInfo>& list, const std::string& current, bool infinite,
                                      const std::function<bool(const PuzzleInfo&)>& usable) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const PuzzleInfo& p) { return p.id == current; });
    if (at == list.end()) return std::nullopt;
    const auto start = static_cast<size_t>(at - list.begin());
    // The list holds `current` here, so size() - 1 cannot wrap below zero. With 5 entries and the
    // current one at index 3, wrapping tries 4, 0, 1, 2, and without it only 4.
    const size_t steps = infinite ? list.size() - 1 : list.size() - 1 - start;
    for (size_t i = 1; i <= steps; ++i) {
        const PuzzleInfo& info = list[(start + i) % list.size()];
        // The id test also passes over a second entry with the current id.
        if (info.id != current && usable(info)) return info;
    }
    return std::nullopt;
}

} // namespace

void PuzzleLevels::SetNextPuzzleOrder(std::vector<std::string> ids) {
    State().nextOrder = std::move(ids);
}

std::optional<PuzzleInfo> PuzzleLevels::GetNextPuzzleInfo(bool infinite) {
    const CatalogueState& state = State();
    if (!state.currentPuzzleInfo) return std::nullopt;
    const std::string& current = state.currentPuzzleInfo->id;
    // The remembered order stays set after the view is left, so it is followed only while it
    // contains the current puzzle.
    if (std::find(state.nextOrder.begin(), state.nextOrder.end(), current) != state.nextOrder.end()) {
        // My Puzzles leads on to the next puzzle still in progress there.
        std::vector<PuzzleInfo> list;
        // Completed puzzles stay in this list: the current one may just have reached 100, and its
        // position is needed to find what follows. The filter is applied during the walk instead.
        for (const auto& id : state.nextOrder)
            if (auto info = FindPuzzleInfo(id)) list.push_back(std::move(*info));
        return NextInOrder(list, current, infinite,
                           [](const PuzzleInfo& p) { return PuzzleProgressSaver::GetPuzzleProgress(p.id) != 100; });
    }
    // From Discover, the puzzle of the day or a category: the next picture of its own category.
    return NextInOrder(GetLevelByCategoryName(state.currentPuzzleInfo->categoryName), current, infinite,
                       [](const PuzzleInfo&) { return true; });
}

} // namespace pellamo
