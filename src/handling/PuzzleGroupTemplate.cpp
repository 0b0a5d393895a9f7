/*
 * Supplies factories rather than finished elements: each returned function builds a new element
 * under the parent it is given. The group factory also stores the shadow factory in the group, so
 * shadow copies can be made later.
 */
#include "handling/PuzzleGroupTemplate.h"

#include "board/PuzzlePieceImage.h"
#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SoftShadow.h"

namespace pellamo {
namespace {

platform::Node& Centred(platform::Node& parent, const std::string& name) {
    platform::Node& n = parent.AddChild(name);
    n.SetAnchorMin({0.5f, 0.5f});
    n.SetAnchorMax({0.5f, 0.5f});
    n.SetPivot({0.5f, 0.5f});
    // With both anchors on one point the size delta is the size itself, so the element is a bare
    // point at the parent's centre.
    n.SetSizeDelta({0.0f, 0.0f});
    return n;
}

} // namespace

JigsawPuzzleControl::GroupTemplate PuzzleGroupTemplate() {
    return [](platform::Node& parent) -> JigsawPuzzleGroup& {
        platform::Node& node = Centred(parent, "PuzzleGroup");
        node.AddComponent<platform::CanvasGroup>();
        auto& group = node.AddComponent<JigsawPuzzleGroup>();
        // Added while the group has no other children, so the layer comes first and draws beneath
        // siblings added after it.
        group.shadows = &Centred(node, "Shadows");
        group.shadowCopyTemplate = PuzzleShadowCopyTemplate();
        return group;
    };
}

JigsawPuzzleGroup::ShadowCopyTemplate PuzzleShadowCopyTemplate() {
    return [](platform::Node& layer) -> platform::Node& {
        platform::Node& copy = Centred(layer, "Shadow");
        copy.AddComponent<PuzzlePieceImage>();
        copy.AddComponent<platform::SoftShadow>();
        return copy;
    };
}

} // namespace pellamo
