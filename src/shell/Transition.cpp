/*
 * Runs one scene switch at a time as a timed sequence on a temporary node. Adding the component
 * creates the overlay root, the sequence puts a picture under it, and the holder node is then
 * moved below it too, so everything outlives the old scene and goes away together. The shared root
 * reference doubles as the running flag: it is set in Awake and cleared as the last step of Fade.
 */
#include "shell/Transition.h"

#include "access/AccessibilitySettings.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "shell/SceneLoader.h"

namespace pellamo {
namespace {
struct Shared {
    platform::Ref<platform::Node> overlayRoot;
    float alpha = 0.0f;
};

Shared& State() {
    static platform::ProcessLocal<Shared> shared;
    return *shared;
}
} // namespace

void Transition::LoadLevel(Scenes scene, float duration, std::shared_ptr<platform::Texture> background) {
    if (IsRunning()) {
        platform::Log::Warning(std::string("Transition: a switch is running; ignored the switch to ") +
                               ScenesName(scene));
        return;
    }
    platform::Node& holder = platform::Node::CreateRoot("Transition");
    auto& transition = holder.AddComponent<Transition>();
    // FadeSeconds adjusts the requested duration first, so the accessibility settings govern both
    // halves of the fade.
    transition.StartSequence(
        transition.Fade(scene, AccessibilitySettings::FadeSeconds(duration), std::move(background)));
    // Under the root the holder shares its DontDestroyOnLoad protection; left in the old scene it
    // could be destroyed by the load, ending the fade halfway.
    if (auto root = State().overlayRoot) {
        holder.SetParent(root.Get(), false);
        holder.SetAsLastSibling();
    }
}

platform::Ref<platform::Node> Transition::OverlayRoot() {
    return State().overlayRoot;
}

float Transition::OverlayAlpha() {
    return IsRunning() ? State().alpha : 0.0f;
}

void Transition::Awake() {
    platform::Node& root = platform::Node::CreateRoot("Transition Overlay");
    root.SetSizeDelta({static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())});
    root.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    root.DontDestroyOnLoad();
    State().overlayRoot = root; // any earlier reference is simply replaced
}

void Transition::CreateOverlay(std::shared_ptr<platform::Texture> background) {
    auto root = State().overlayRoot;
    if (!root) return;
    platform::Node& overlay = root->AddChild("Overlay");
    overlay.SetAnchorMin({0, 0});
    overlay.SetAnchorMax({1, 1});
    overlay.SetSizeDelta({0, 0});
    overlay.SetAsFirstSibling();
    auto& picture = overlay.AddComponent<platform::RawImage>();
    // Without a picture the overlay still covers the screen, in the menu's dark blue.
    picture.color = background ? platform::Color::White() : platform::Color{0.1f, 0.2f, 0.3f, 1.0f};
    picture.texture = std::move(background);
    m_overlay = overlay;
    SetAlpha(0.0f);
}

void Transition::SetAlpha(float alpha) {
    // The value is recorded even without a picture, so OverlayAlpha still follows the fade.
    State().alpha = alpha;
    if (!m_overlay) return;
    if (auto* picture = m_overlay->GetComponent<platform::RawImage>()) picture->color.a = alpha;
}

platform::Sequence Transition::Fade(Scenes scene, float duration, std::shared_ptr<platform::Texture> background) {
    CreateOverlay(std::move(background));
    // A duration of 1 s gives 0.3 s of covering and 0.7 s of revealing. With 0 both loops are
    // skipped, so nothing is divided by zero.
    const float coverTime = 0.3f * duration;
    for (float t = 0.0f; t < coverTime;) {
        t += platform::Time::deltaTime();
        SetAlpha(platform::Clamp(t / coverTime, 0.0f, 1.0f));
        co_await platform::EndOfFrame();
    }
    // Needed when the loop did not run; the wait after it lets a fully covered frame finish before
    // the load starts.
    SetAlpha(1.0f);
    co_await platform::EndOfFrame();
    SceneLoader::LoadSceneInstant(scene);
    co_await platform::NextFrame(); // the new scene is built during this wait
    const float revealTime = 0.7f * duration;
    for (float t = 0.0f; t < revealTime;) {
        t += platform::Time::deltaTime();
        SetAlpha(platform::Clamp(1.0f - t / revealTime, 0.0f, 1.0f));
        co_await platform::EndOfFrame();
    }
    SetAlpha(0.0f);
    co_await platform::EndOfFrame();
    // Destroying the root ends this sequence too: the Transition object lies under it.
    platform::Node::Destroy(State().overlayRoot.Get());
    // From here IsRunning is false and LoadLevel accepts the next switch.
    State().overlayRoot.Reset();
}

} // namespace pellamo
