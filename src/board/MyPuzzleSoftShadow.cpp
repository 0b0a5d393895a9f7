#include "board/MyPuzzleSoftShadow.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace pellamo {

void MyPuzzleSoftShadow::Start() {
    RememberOwn();
}

MyPuzzleSoftShadow& MyPuzzleSoftShadow::AddTo(platform::Node& element) {
    auto& effect = element.AddComponent<platform::SoftShadow>();
    auto& shadow = element.AddComponent<MyPuzzleSoftShadow>();
    shadow.softShadow = &effect;
    shadow.ApplySize(&effect, 0.0f); // nothing shows until the piece lifts
    return shadow;
}

// The piece may write its size before its first frame; the own effect must be known by then.
void MyPuzzleSoftShadow::RememberOwn() {
    if (ownRemembered_) return;
    if (!softShadow) softShadow = GetComponent<platform::SoftShadow>();
    softShadowSaved = softShadow;
    ownRemembered_ = true;
}

void MyPuzzleSoftShadow::ApplySize(platform::SoftShadow* effect, float s) const {
    if (!effect) return;
    const float w = node().rect().width;
    s = s == s ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
    effect->blurSize = s * w * maxSize / 100.0f;
    effect->offsetDistance = s * w * maxOffsetDistance / 100.0f;
    effect->color = shadowColor;
    if (outline) {
        // A light rim hugging the edge at every size: no offset, a short blur, strong colour.
        effect->blurSize = w * kOutlineBlur / 100.0f;
        effect->offsetDistance = 0.0f;
        effect->color = kOutlineColor;
    }
    effect->offsetAngle = shadowAngle;
    effect->useGlobalAngle = false;
}

void MyPuzzleSoftShadow::UpdateShadow() {
    RememberOwn();
    ApplySize(softShadow.Get(), shadowSize);
}

void MyPuzzleSoftShadow::SetGroupShadowObj(platform::Node* groupShadowObj) {
    RememberOwn();
    if (!groupShadowObj) {
        softShadow = softShadowSaved;
        groupShadowObj_.Reset();
        return;
    }
    groupShadowObj_ = groupShadowObj;
    softShadow = groupShadowObj->GetComponent<platform::SoftShadow>();
    ApplySize(softShadow.Get(), shadowSize);
    ApplySize(softShadowSaved.Get(), 0.0f);
}

bool MyPuzzleSoftShadow::IsGroupShadow() const {
    // Before the first frame nothing can have been handed over.
    if (!ownRemembered_) return false;
    return softShadow != softShadowSaved || static_cast<bool>(groupShadowObj_);
}

void MyPuzzleSoftShadow::DeleteGroupShadowObj() {
    if (!IsGroupShadow()) {
        platform::Log::Error("DeleteGroupShadowObj(): not group shadow");
        return;
    }
    platform::Node* obj = groupShadowObj_ ? groupShadowObj_.Get() : (softShadow ? &softShadow->node() : nullptr);
    // Never destroy the piece itself, whatever was handed in.
    if (obj && obj != &node()) platform::Node::Destroy(obj);
    groupShadowObj_.Reset();
    softShadow = softShadowSaved;
}

} // namespace pellamo
