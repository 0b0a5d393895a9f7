/*
 * Finds the controls that can be pressed now and gives them names to be spoken. Reachable()
 * filters the active nodes with IsPressable(), then casts a ray at the centre of the node's
 * WorldRect() to see whether the press would land on it. NameOf() tries a component's own name
 * first, then the texts under the node, then the node's name. Nothing is kept between calls, so
 * the answers follow the scene as it stands.
 */
#include "access/PressableControls.h"

#include <algorithm>

#include "access/IAccessibleName.h"
#include "access/TapToMovePlacer.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace pellamo {

using platform::Node;
using platform::Rect;

bool PressableControls::IsPressable(const Node& node) {
    // Pieces are carried, not pressed, and the table and trays are surfaces.
    if (node.GetComponent<TapToMovePlacer>() || node.GetComponent<PuzzlePartDragHandler>()) return false;
    for (const auto& c : node.components()) {
        if (c->destroyRequested() || !c->enabled()) continue;
        // A widget answers by its interactable state alone. A greyed-out one is passed over before
        // the click-handler test, yet another component on the node may still make it pressable.
        if (const auto* widget = c->As<platform::Selectable>()) {
            if (widget->IsInteractable()) return true;
            continue;
        }
        if (c->As<platform::IPointerClickHandler>()) return true;
    }
    return false;
}

// Takes the smallest and largest corner coordinates, so a turned node gets the upright box around
// it: a square of side 100 turned by 45 degrees gives one about 141 wide.
Rect PressableControls::WorldRect(const Node& node) {
    const auto corners = node.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

// The walk starts at the node itself, so a node counts as within itself.
bool IsWithin(const Node* node, const Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// True when the front hit at the node's centre is the node itself or one of its children.
bool ReachedAtCentre(const Node& node) {
    const Rect r = PressableControls::WorldRect(node);
    const platform::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // A control whose centre lies off the screen is left out, even if part of it still shows.
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(platform::Screen::width()) ||
        centre.y > static_cast<float>(platform::Screen::height()))
        return false;
    std::vector<platform::RaycastResult> hits;
    platform::EventSystem::RaycastAll(centre, hits);
    // Only the front hit counts. It may be a child, such as a button's label, but anything else in
    // front makes the control unreachable.
    return !hits.empty() && hits.front().node && IsWithin(hits.front().node.Get(), node);
}

} // namespace

std::vector<Node*> PressableControls::Reachable() {
    std::vector<Node*> out;
    for (Node* node : platform::Engine::Get().ActiveNodes())
        if (IsPressable(*node) && ReachedAtCentre(*node)) out.push_back(node);
    return out;
}

namespace {

// The first words under `node`, leaving out the icon font's glyphs.
std::string FirstWords(const Node& node) {
    // The node's own text comes before its children's, and inactive children are skipped with all
    // they hold.
    const auto* text = node.GetComponent<platform::Text>();
    if (text && !text->text().empty() && text->font().find("Icons") == std::string::npos) return text->text();
    for (int i = 0; i < node.childCount(); ++i) {
        const Node* child = node.GetChild(i);
        if (!child || !child->activeInHierarchy()) continue;
        if (std::string words = FirstWords(*child); !words.empty()) return words;
    }
    return {};
}

} // namespace

std::string PressableControls::NameOf(const Node& node) {
    // An empty accessible name doesn't end the search; the next component is asked, then the
    // texts.
    for (const auto& c : node.components())
        if (const auto* named = c->As<IAccessibleName>(); named && !c->destroyRequested())
            if (std::string name = named->AccessibleName(); !name.empty()) return name;
    if (std::string words = FirstWords(node); !words.empty()) return words;
    // An icon alone: the control's own name, without the word "Button".
    std::string name = node.name();
    // The space is part of the match: "Play Button" and "Button Play" both give "Play", while a
    // bare "Button" stays whole.
    for (const char* word : {"Button ", " Button"})
        if (const auto at = name.find(word); at != std::string::npos) name.erase(at, std::string(word).size());
    return name;
}

} // namespace pellamo
