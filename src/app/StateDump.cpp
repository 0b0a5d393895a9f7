/*
 * Build gathers the whole answer in one pass: scene name, window size, active nodes, then the
 * advert, dialog, puzzle and online sections. Each active node goes through DescribeNode, which
 * writes the common entries and then hands the same object to the node's IDescribeState
 * components. The ordered JSON type keeps keys in insertion order, so the order of the assignments
 * is the order of the output. No state is kept here between calls.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <cmath>

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "platform/ui/Text.h"
#include "services/HouseAdProvider.h"
#include "services/online/OnlineClient.h"
#include "shell/IDescribeState.h"

namespace pellamo {
namespace {
// Hundredths keep the dump short and stable across tiny float differences.
double Round(float v) {
    // Computed in double so the output stays short: 12.3456 becomes 1234.56, then 1235, then
    // 12.35, where a float 12.35 would print extra digits.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

nlohmann::ordered_json ScreenRect(const platform::Node& node) {
    // The box encloses all the corners, so a rotated node reports its axis-aligned bounds.
    const auto corners = node.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // World y grows upwards, so the top-left corner takes the largest y. Only this corner is
    // converted; width and height stay world differences, which counts one world unit as one
    // window pixel.
    const platform::Vector2 topLeft = platform::Screen::WorldToScreen({minX, maxY});
    return {Round(topLeft.x), Round(topLeft.y), Round(maxX - minX), Round(maxY - minY)};
}
// Components that make their node a dialog, most specific first: a popup's own controller names
// it before the popup that carries it.
constexpr const char* kDialogTypes[] = {"TermsAndPrivacyDialog", "ParentalGate", "DoYouLikeThisAppDialog",
                                        "RateThisGameStars", "MyPopup"};

// True when no line of the label breaks inside a word and none lies outside its box.
bool TextFits(const platform::TextLayout& layout) {
    for (const platform::TextLine& line : layout.Lines())
        if (line.end == platform::LineEnd::InsideWord) return false;
    return !layout.Overflows();
}

const char* DialogName(const platform::Node& node) {
    // The types form the outer loop, so the table's order decides and not the order of the
    // components: a node with both MyPopup and ParentalGate is named "ParentalGate".
    for (const char* type : kDialogTypes)
        for (const auto& c : node.components())
            if (!c->destroyRequested() && c->enabled() && c->TypeName() == type) return type;
    return nullptr;
}
} // namespace

nlohmann::ordered_json StateDump::Ads() {
    return {{"banner", HouseAdProvider::BannerShowing()},
            {"interstitialShowing", HouseAdProvider::InterstitialShowing()},
            {"shown", HouseAdProvider::ShownCount()}};
}

nlohmann::ordered_json StateDump::Dialogs() {
    auto dialogs = nlohmann::ordered_json::array();
    for (const platform::Node* node : platform::Engine::Get().ActiveNodes())
        if (const char* name = DialogName(*node)) dialogs.push_back({{"name", name}, {"path", PathOf(*node)}});
    return dialogs;
}

std::string StateDump::PathOf(const platform::Node& node) {
    std::string path = node.name();
    // Climbs from the node and puts each parent in front: "C", then "B/C", then "A/B/C".
    for (const platform::Node* p = node.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

nlohmann::ordered_json StateDump::DescribeNode(const platform::Node& node) {
    nlohmann::ordered_json entry;
    entry["path"] = PathOf(node);
    entry["name"] = node.name();
    entry["rect"] = ScreenRect(node);
    auto types = nlohmann::ordered_json::array();
    for (const auto& c : node.components())
        if (!c->destroyRequested()) types.push_back(c->TypeName());
    entry["components"] = std::move(types);
    if (const auto* text = node.GetComponent<platform::Text>()) {
        entry["text"] = text->text();
        // Without a layout the key is left out, so a missing "textFits" means unknown, not false.
        if (const platform::TextLayout* layout = text->Layout()) entry["textFits"] = TextFits(*layout);
    }
    // Describers run last, so the common entries are already there when they add theirs.
    for (const auto& c : node.components())
        if (const auto* describer = c->As<IDescribeState>(); describer && !c->destroyRequested())
            describer->DescribeState(entry);
    return entry;
}

namespace {

// The puzzle the board plays or the difficulty screen shows, and the size a new board takes.
nlohmann::ordered_json CurrentPuzzle() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    // Becomes JSON null, so the "puzzle" key is present even when no puzzle is chosen.
    if (!info) return nullptr;
    return {{"id", info->id}, {"category", info->categoryName}, {"piecesPerSide", AppSettings::PuzzlePiecesPerSide()}};
}

} // namespace

nlohmann::ordered_json StateDump::Build() {
    auto& engine = platform::Engine::Get();
    nlohmann::ordered_json answer;
    answer["ok"] = true;
    answer["scene"] = engine.sceneManager().ActiveSceneName();
    answer["window"] = {platform::Screen::width(), platform::Screen::height()};
    auto nodes = nlohmann::ordered_json::array();
    for (const platform::Node* node : engine.ActiveNodes()) nodes.push_back(DescribeNode(*node));
    answer["nodes"] = std::move(nodes);
    answer["ads"] = Ads();
    answer["dialogs"] = Dialogs();
    answer["puzzle"] = CurrentPuzzle();
    answer["online"] = OnlineClient::Describe();
    return answer;
}

} // namespace pellamo
