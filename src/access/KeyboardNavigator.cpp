#include "access/KeyboardNavigator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "access/PressableControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/sdk/Announcer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace pellamo {
namespace {

using platform::Node;
using platform::Rect;
using platform::Vector2;

constexpr int kSortingOrder = 30000; // above every scene and the transition's cover
constexpr float kRingLine = 6.0f;
constexpr float kRingGap = 4.0f;
constexpr platform::Color kRingColor{1.0f, 0.78f, 0.1f, 1.0f};
constexpr int kScrollFrames = 12;
constexpr int kTitleDelayFrames = 3;

// How far `to` lies from `from` when looking along `direction`: along the way, plus twice the
// offset to the side; negative when it lies behind.
float Cost(Vector2 from, Vector2 to, Vector2 direction) {
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1.0f) return -1.0f;
    const float side = std::abs(d.x * direction.y - d.y * direction.x);
    return along + 2.0f * side;
}

// The screen's title, said when a new screen opens: its header's words, else its name.
std::string ScreenTitle() {
    for (Node* node : platform::Engine::Get().ActiveNodes()) {
        const std::string& name = node->name();
        if (name != "Title" && name != "Header Label") continue;
        if (std::string words = PressableControls::NameOf(*node); !words.empty() && words != name) return words;
    }
    return platform::Engine::Get().sceneManager().ActiveSceneName();
}

} // namespace

KeyboardNavigator& KeyboardNavigator::Install() {
    Node& root = Node::CreateRoot("Keyboard Focus");
    root.SetSizeDelta({static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())});
    root.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    root.DontDestroyOnLoad();
    return root.AddComponent<KeyboardNavigator>();
}

void KeyboardNavigator::Awake() {
    Node& ring = node().AddChild("Focus Ring");
    ring.SetAnchorMin({0, 0});
    ring.SetAnchorMax({0, 0});
    ring.SetPivot({0, 0});
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        Node& strip = ring.AddChild(side);
        auto& image = strip.AddComponent<platform::UiImage>();
        image.color = kRingColor;
        image.raycastTarget = false;
    }
    ring.SetActive(false);
    ring_ = ring;
}

void KeyboardNavigator::Update() {
    using platform::Input;
    AnnounceScreen();
    // A finger or the mouse takes over from the keys.
    for (const auto& e : Input::pointerEvents())
        if (e.id != kKeyPointerId && e.phase == platform::PointerPhase::Down) focused_.Reset();
    if (pendingFrames_ > 0 && --pendingFrames_ == 0) Move(pending_, true);
    if (Input::GetKeyDown(SDLK_LEFT)) Move({-1, 0});
    if (Input::GetKeyDown(SDLK_RIGHT)) Move({1, 0});
    if (Input::GetKeyDown(SDLK_UP)) Move({0, 1});
    if (Input::GetKeyDown(SDLK_DOWN)) Move({0, -1});
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) || Input::GetKeyDown(SDLK_SPACE)) Press();
}

void KeyboardNavigator::LateUpdate() {
    ShowRing();
}

void KeyboardNavigator::AnnounceScreen() {
    const std::string& scene = platform::Engine::Get().sceneManager().ActiveSceneName();
    if (scene != scene_) {
        scene_ = scene;
        focused_.Reset();
        titleFrames_ = kTitleDelayFrames; // the header shows its words once its texts are set
    }
    if (titleFrames_ > 0 && --titleFrames_ == 0) platform::Announcer::Say(ScreenTitle());
}

void KeyboardNavigator::Move(Vector2 direction, bool afterScroll) {
    const std::vector<Node*> controls = PressableControls::Reachable();
    if (controls.empty()) return;
    Node* current = focused_.Get();
    const bool stillThere = current && std::find(controls.begin(), controls.end(), current) != controls.end();
    Node* best = nullptr;
    if (!stillThere) {
        // The first press of an arrow lands on the control nearest the top left corner.
        float nearest = std::numeric_limits<float>::max();
        for (Node* c : controls) {
            const Rect r = PressableControls::WorldRect(*c);
            const float d = r.x + (static_cast<float>(platform::Screen::height()) - r.yMax()) * 2.0f;
            if (d < nearest) nearest = d, best = c;
        }
    } else {
        const Vector2 from = PressableControls::WorldRect(*current).center();
        float cheapest = std::numeric_limits<float>::max();
        for (Node* c : controls) {
            if (c == current) continue;
            const float cost = Cost(from, PressableControls::WorldRect(*c).center(), direction);
            if (cost >= 0 && cost < cheapest) cheapest = cost, best = c;
        }
        // Leaving a list that way, it first scrolls on to what it still holds below or above.
        const auto* list = current->GetComponentInParent<platform::ScrollRect>();
        const bool leavesList = !best || (list && best->GetComponentInParent<platform::ScrollRect>() != list);
        if (leavesList && !afterScroll && list && direction.y != 0.0f) {
            ScrollOn(direction);
            return;
        }
        if (!best) return; // an edge: the ring stays
    }
    focused_ = best;
    platform::Announcer::Say(PressableControls::NameOf(*best));
}

// Nothing further that way: a list under the ring scrolls a step, and the move is tried again
// once it has moved.
void KeyboardNavigator::ScrollOn(Vector2 direction) {
    if (!focused_ || direction.y == 0.0f || !focused_->GetComponentInParent<platform::ScrollRect>()) return;
    // About one control's height, so the next row comes fully into view.
    const Rect r = PressableControls::WorldRect(*focused_);
    const auto* list = focused_->GetComponentInParent<platform::ScrollRect>();
    const float notches = r.height / std::max(list->scrollSensitivity, 1.0f);
    platform::Input::InjectWheel(platform::Screen::WorldToScreen(r.center()), {0.0f, direction.y * notches});
    pending_ = direction;
    pendingFrames_ = kScrollFrames;
}

void KeyboardNavigator::Press() {
    if (!focused_) return;
    const Vector2 at = platform::Screen::WorldToScreen(PressableControls::WorldRect(*focused_).center());
    platform::Input::InjectPointer(kKeyPointerId, platform::PointerPhase::Down, at);
    platform::Input::InjectPointer(kKeyPointerId, platform::PointerPhase::Up, at);
}

void KeyboardNavigator::ShowRing() {
    Node* focused = focused_.Get();
    if (focused && !focused->activeInHierarchy()) focused_.Reset(), focused = nullptr;
    ring_->SetActive(focused != nullptr);
    if (!focused) return;
    const Rect r = PressableControls::WorldRect(*focused);
    const float g = kRingGap + kRingLine;
    ring_->SetAnchoredPosition({r.x - g, r.y - g});
    ring_->SetSizeDelta({r.width + 2 * g, r.height + 2 * g});
    const float w = r.width + 2 * g, h = r.height + 2 * g;
    auto place = [&](const char* name, float x, float y, float sw, float sh) {
        Node* strip = ring_->Find(name);
        if (!strip) return;
        strip->SetAnchorMin({0, 0});
        strip->SetAnchorMax({0, 0});
        strip->SetPivot({0, 0});
        strip->SetAnchoredPosition({x, y});
        strip->SetSizeDelta({sw, sh});
    };
    place("Top", 0, h - kRingLine, w, kRingLine);
    place("Bottom", 0, 0, w, kRingLine);
    place("Left", 0, 0, kRingLine, h);
    place("Right", w - kRingLine, 0, kRingLine, h);
}

} // namespace pellamo
