/*
 * Builds tinted copies of UI nodes to serve as their shadows. Start takes the children of
 * PuzzleGroup, has MakeShadowCopy build a copy of each under PuzzleRoot and moves it to the back.
 * MakeShadowCopy leaves the sibling order to its caller, which lets PuzzleShadow reuse it with
 * another placement. Nothing here moves a copy when its source moves later.
 */
#include "board/PuzzleShadowManager.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/UiImage.h"

namespace pellamo {

platform::Node& PuzzleShadowManager::MakeShadowCopy(const platform::Node& source, platform::Node& parent,
                                                    platform::Vector2 offset, const platform::Color& color) {
    platform::Node& copy = parent.AddChild(source.name() + "_Shadow");
    copy.SetAnchorMin(source.anchorMin());
    copy.SetAnchorMax(source.anchorMax());
    copy.SetPivot(source.pivot());
    copy.SetSizeDelta(source.sizeDelta());
    copy.SetLocalScale(source.localScale());
    const platform::Vector2 p = source.anchoredPosition();
    copy.SetAnchoredPosition({p.x + offset.x, p.y + offset.y});
    auto& image = copy.AddComponent<platform::UiImage>();
    if (const auto* sourceImage = source.GetComponent<platform::UiImage>()) {
        image.sprite = sourceImage->sprite;
        image.preserveAspect = sourceImage->preserveAspect;
    }
    image.color = color;
    // A shadow never takes a touch meant for what casts it.
    image.raycastTarget = false;
    return copy;
}

void PuzzleShadowManager::Start() {
    if (!PuzzleGroup || !PuzzleRoot) {
        platform::Log::Error("PuzzleGroup or PuzzleRoot is not assigned.");
        return;
    }
    // Taken first: PuzzleRoot may be PuzzleGroup itself, and the copies must not get copies.
    std::vector<platform::Ref<platform::Node>> sources;
    sources.reserve(static_cast<std::size_t>(PuzzleGroup->childCount()));
    for (int i = 0; i < PuzzleGroup->childCount(); ++i) sources.emplace_back(PuzzleGroup->GetChild(i));
    // Each copy goes to index 0 in turn, so the copies of children A, B and C end up in the order
    // C, B, A, ahead of whatever PuzzleRoot already held.
    for (const auto& source : sources)
        if (source) MakeShadowCopy(*source, *PuzzleRoot, ShadowOffset, ShadowColor).SetAsFirstSibling();
}

} // namespace pellamo
