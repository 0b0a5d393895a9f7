/*
 * Runs a popup from opening to removal, together with a dimming layer that is its own node under
 * the UI root. Open counts the popup and starts the fade in; Close starts the animation, sound and
 * fade out, then a timer leads to Finish, which calls back and destroys both nodes. The flags
 * counted_ and closing_ make each of these steps happen once. The process-wide count drops only in
 * OnDestroy.
 */
#include "shell/MyPopup.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/UiImage.h"
#include "shell/MySounds.h"

namespace pellamo {

namespace {

int& Count() {
    static platform::ProcessLocal<int> count;
    return *count;
}

// The child of `root` that holds `node` (the node itself when it is a direct child), or null.
platform::Node* BranchUnder(platform::Node& root, platform::Node& node) {
    // For a popup inside a panel that sits directly under `root`, this answers the panel, whose
    // sibling index is the one that matters there.
    for (platform::Node* n = &node; n; n = n->parent())
        if (n->parent() == &root) return n;
    return nullptr;
}

} // namespace

int MyPopup::activePopupCount() {
    return Count();
}

void MyPopup::Open(std::string text, DialogClosed closed) {
    message = std::move(text);
    onDialogClosed = std::move(closed);
    if (counted_) return;
    counted_ = true;
    ++Count();
    AddDimmingLayer();
    Invoke([this] { MySounds::PlayClip(openSound, "MyPopupOpen", 1.0f); }, 0.0);
}

platform::Node* MyPopup::Root() {
    if (uiRoot) return uiRoot.Get();
    if (platform::Scene* scene = node().scene())
        if (platform::Node* canvas = scene->FindRoot("Canvas")) return canvas;
    return &node().root();
}

void MyPopup::AddDimmingLayer() {
    platform::Node* root = Root();
    if (!root || root == &node()) return;
    platform::Node& layer = root->AddChild("PopupBackground");
    // Anchors at opposite corners with a zero size delta stretch the layer over the whole root.
    layer.SetAnchorMin({0, 0});
    layer.SetAnchorMax({1, 1});
    layer.SetSizeDelta({0, 0});
    layer.SetAnchoredPosition({0, 0});
    layer.SetLocalScale({1, 1, 1});
    layer.AddComponent<platform::UiImage>().color = backgroundColor;
    layer.AddComponent<platform::CanvasGroup>().alpha = 0.0f;
    // Directly under the popup: taking its index moves the popup one place up.
    if (platform::Node* branch = BranchUnder(*root, node())) layer.SetSiblingIndex(branch->GetSiblingIndex());
    // Must be set before the fade starts, because FadeDimmingLayer does nothing without a layer.
    dimmingLayer = &layer;
    FadeDimmingLayer(1.0f, kDimInTime);
}

void MyPopup::FadeDimmingLayer(float to, float seconds) {
    // Stops the running fade so that two sequences never write the same alpha. The new one starts
    // from the current value: closing halfway through the fade in goes from about 0.5 to 0.
    StopSequence(dimFade_);
    if (!dimmingLayer) return;
    auto* group = dimmingLayer->GetComponent<platform::CanvasGroup>();
    dimFade_ = StartSequence(Fade(group ? group->alpha : 1.0f, to, seconds));
}

platform::Sequence MyPopup::Fade(float from, float to, float seconds) {
    for (float t = 0.0f; t < seconds;) {
        co_await platform::NextFrame();
        t += platform::Time::deltaTime();
        if (!dimmingLayer) co_return;
        // The clamp makes the last step land on `to`: with 0.2 s and frames of 0.15 s, the ratios
        // are 0.75 and then 1.5, cut to 1.
        if (auto* group = dimmingLayer->GetComponent<platform::CanvasGroup>())
            group->alpha = platform::Lerp(from, to, platform::Clamp(t / seconds, 0.0f, 1.0f));
    }
}

void MyPopup::Close() {
    Close(onDialogClosed);
}

void MyPopup::CloseSilent() {
    closeSilent = true;
    Close(onDialogClosed);
}

void MyPopup::Close(DialogClosed closed) {
    if (closing_) return;
    closing_ = true;
    if (auto* tween = GetComponent<platform::OpenCloseTween>()) {
        tween->isOpen = true;
        tween->RunTransition();
    } else {
        platform::Log::Error("* Dialog Close: animation not defined!");
    }
    if (!closeSilent) MySounds::PlayClip(closeSound, "MyPopupClose", 1.0f);
    FadeDimmingLayer(0.0f, kDimOutTime);
    // The callback is held by the timer, so a later change of onDialogClosed does not affect a
    // close already under way.
    Invoke([this, closed = std::move(closed)] { Finish(closed); }, kCloseDelay);
}

void MyPopup::Finish(const DialogClosed& closed) {
    // The popup is still alive and still counted in activePopupCount while the callback runs.
    if (closed) closed(*this);
    if (dimmingLayer) platform::Node::Destroy(dimmingLayer.Get());
    platform::Node::Destroy(&node());
}

void MyPopup::OnDestroy() {
    // A popup that was never opened was not counted, so it must not lower the count.
    if (counted_) --Count();
    counted_ = false;
}

} // namespace pellamo
