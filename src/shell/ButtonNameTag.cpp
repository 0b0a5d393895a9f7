#include "shell/ButtonNameTag.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace pellamo {

void ButtonNameTag::Awake() {
    Hide();
}

void ButtonNameTag::Start() {
    // The label may have been given after Awake; hide it unless it is already being shown.
    if (!IsSequenceRunning(show_)) Hide();
}

void ButtonNameTag::OnEnable() {
    // Deactivation stopped any fade half-way: come back hidden and unpressed.
    pressing_ = false;
    longPressed_ = false;
    Hide();
}

void ButtonNameTag::OnDisable() {
    Hide(); // a button that goes away takes its name along
}

void ButtonNameTag::Follow() {
    if (label) label->SetPosition(node().position());
}

platform::CanvasGroup* ButtonNameTag::Group() {
    if (!label) return nullptr;
    auto* group = label->GetComponent<platform::CanvasGroup>();
    if (!group) {
        group = &label->AddComponent<platform::CanvasGroup>();
        group->blocksRaycasts = false; // a name never takes the tap meant for what lies under it
    }
    return group;
}

void ButtonNameTag::Hide() {
    if (!label) return;
    if (auto* group = Group()) group->alpha = 0.0f;
    label->SetActive(false);
}

bool ButtonNameTag::Showing() const {
    return label && label->activeSelf();
}

void ButtonNameTag::Show(float seconds) {
    if (!label || !node().activeInHierarchy()) return; // a hidden button has no name to show
    StopSequence(show_);
    show_ = StartSequence(ShowFor(seconds));
}

platform::Sequence ButtonNameTag::ShowFor(float seconds) {
    platform::CanvasGroup* group = Group();
    label->SetActive(true);
    const float from = group->alpha;
    for (float t = 0.0f; t < fadeSeconds; t += platform::Time::deltaTime()) {
        Follow();
        group->alpha = from + platform::Clamp(t / fadeSeconds, 0.0f, 1.0f) * (1.0f - from);
        co_await platform::NextFrame();
    }
    group->alpha = 1.0f;
    // A finger holding the button keeps its name up; the time runs from the lift.
    for (double shown = 0.0; (pressing_ && longPressed_) || shown < seconds; shown += platform::Time::deltaTime()) {
        if (pressing_ && longPressed_) shown = 0.0;
        Follow();
        co_await platform::NextFrame();
    }
    for (float t = 0.0f; t < fadeSeconds; t += platform::Time::deltaTime()) {
        Follow();
        group->alpha = 1.0f - platform::Clamp(t / fadeSeconds, 0.0f, 1.0f);
        co_await platform::NextFrame();
    }
    Hide();
}

platform::Sequence ButtonNameTag::WaitForLongPress(int pointerId) {
    co_await platform::Seconds(longPressSeconds);
    if (!pressing_ || pressingPointer_ != pointerId) co_return;
    longPressed_ = true;
    Show(lingerSeconds);
}

void ButtonNameTag::OnPointerDown(platform::PointerEventData& e) {
    if (pressing_) return; // a second finger on the same button changes nothing
    pressing_ = true;
    longPressed_ = false;
    pressingPointer_ = e.pointerId;
    StopSequence(press_);
    press_ = StartSequence(WaitForLongPress(e.pointerId));
}

void ButtonNameTag::OnPointerUp(platform::PointerEventData& e) {
    if (!pressing_ || e.pointerId != pressingPointer_) return;
    pressing_ = false;
    StopSequence(press_);
    // The player asked what the button is, not for what it does. The click test follows the
    // release handlers, so this keeps the button from firing.
    if (longPressed_) e.eligibleForClick = false;
}

void ButtonNameTag::OnPointerExit(platform::PointerEventData& e) {
    if (!pressing_ || e.pointerId != pressingPointer_) return;
    pressing_ = false;
    StopSequence(press_);
}

void ButtonNameTag::DescribeState(nlohmann::ordered_json& node) const {
    node["nameTag"] = {{"showing", Showing()}};
}

} // namespace pellamo
