/*
 * Builds the node subtrees of the play scene's pieces, dock controls and docks, and links their
 * components to each other. The three template functions build nothing themselves: each returns a
 * closure that makes one element under the parent it is given. The closure for a dock control also
 * stores the dock closure in that control, so docks can be made later under its content row.
 * Inside each closure a child node comes before the component field that points to it.
 */
#include "scenes/PlaySceneParts.h"

#include <utility>

#include "access/TapToMovePlacer.h"
#include "board/JigsawPuzzlePart.h"
#include "board/JigsawPuzzlePartDescriber.h"
#include "board/MyPuzzleSoftShadow.h"
#include "board/PuzzlePieceImage.h"
#include "handling/CanDragPuzzlePart.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "handling/ScrollPositionFixer.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Node.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace pellamo::playscene {

platform::Node& StretchedChild(platform::Node& parent, const std::string& name) {
    return ui::StretchedChild(parent, name);
}

// Both anchors sit on the same point, so the size delta is the child's real size and does not
// follow the parent's. `pos` is then the offset between the two centres.
platform::Node& CentredChild(platform::Node& parent, const std::string& name, platform::Vector2 size,
                             platform::Vector2 pos) {
    platform::Node& n = parent.AddChild(name);
    n.SetAnchorMin({0.5f, 0.5f});
    n.SetAnchorMax({0.5f, 0.5f});
    n.SetPivot({0.5f, 0.5f});
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(pos);
    return n;
}

// The raycast flag is cleared so the panel does not catch pointer input meant for elements beneath
// it.
void AddPanel(platform::Node& node, platform::Color color) {
    auto& image = node.AddComponent<platform::UiImage>();
    image.color = color;
    image.raycastTarget = false;
}

void AddLabel(platform::Node& node, const std::string& text, int fontSize) {
    ui::Label(node, text, fontSize, platform::Color::White(), ui::kBodyFont);
}

// The two references are moved into the closure once and copied from there into each piece's
// graphic, so one template can build many pieces that share the same textures and layer.
JigsawPuzzleControl::PartTemplate PieceTemplate(platform::Ref<PuzzlePieceTextures> textures,
                                                platform::Ref<PuzzleBoardLayerImage> layer) {
    return [textures = std::move(textures), layer = std::move(layer)](platform::Node& parent) -> JigsawPuzzlePart& {
        platform::Node& piece = CentredChild(parent, "Piece", {100, 100});
        JigsawPuzzlePart& part = piece.AddComponent<JigsawPuzzlePart>();
        piece.AddComponent<PuzzlePartDragHandler>();
        piece.AddComponent<JigsawPuzzlePartDescriber>();
        // The image is larger than its piece: it reaches (164 - 100) / 2 = 32 units past the
        // piece's rectangle on each side. The hit child is stretched over this larger area.
        platform::Node& image = CentredChild(piece, "Image", {164, 164});
        auto& graphic = image.AddComponent<PuzzlePieceImage>();
        graphic.puzzlePart = &part;
        graphic.textures = textures;
        graphic.boardLayer = layer;
        // The shadow sits with the graphic it silhouettes; a group takes it over for its members.
        part.shadow = &MyPuzzleSoftShadow::AddTo(image);
        // Pointer input lands where the piece's image is solid, tabs included; the drag handler
        // on the piece takes it.
        platform::Node& hit = StretchedChild(image, "Raycast");
        hit.AddComponent<platform::Graphic>().raycastTarget = true;
        hit.AddComponent<CanDragPuzzlePart>().piece = &part;
        // These links come last because the part was added before its image and hit nodes existed.
        part.puzzlePartImage = &image;
        part.raycastImage = &hit;
        return part;
    };
}

namespace {

// The row hangs on the control's left edge at full height, with its pivot on the left. Its width
// starts at 0 and is set by the fitter, so the content grows to the right as docks are added.
platform::Node& DockContent(platform::Node& control) {
    platform::Node& content = control.AddChild("Content");
    content.SetAnchorMin({0, 0});
    content.SetAnchorMax({0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0});
    auto& row = content.AddComponent<platform::HorizontalLayoutGroup>();
    row.childAlignment = platform::TextAnchor::MiddleLeft;
    // With child control and expansion off, the row only positions its docks; their sizes stay as
    // set elsewhere.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.padding.left = 10;
    row.padding.right = 10;
    content.AddComponent<platform::ContentSizeFitter>().horizontalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

} // namespace

// The image must stay a raycast target here, unlike in AddPanel, or the tray's gaps would not
// react to pointers.
JigsawDockManager::DockControlTemplate DockControlTemplate() {
    return [](platform::Node& parent) -> PuzzlePartDockControl& {
        platform::Node& control = parent.AddChild("DockControl");
        // The tray's faint band takes the hits of scroll drags and drops between docks.
        auto& band = control.AddComponent<platform::UiImage>();
        band.color = {1.0f, 1.0f, 1.0f, 0.07f};
        control.AddComponent<platform::RectMask2D>();
        platform::Node& content = DockContent(control);
        auto& scroll = control.AddComponent<platform::ScrollRect>();
        scroll.content = &content;
        scroll.horizontal = true;
        scroll.vertical = false;
        scroll.movementType = platform::ScrollRect::MovementType::Elastic;
        scroll.scrollSensitivity = 60.0f; // one wheel notch moves a tray by about half a piece
        // Trays shrink as pieces leave them; the position is put back in range once they settle.
        control.AddComponent<ScrollPositionFixer>();
        control.AddComponent<TapToMovePlacer>().tray = true; // a tap here sets a lifted piece down
        auto& dc = control.AddComponent<PuzzlePartDockControl>();
        // Docks go under the content row, not the control itself, so that they are lined up and
        // scrolled together.
        dc.dockRootObj = &content;
        dc.dockTemplate = DockTemplate();
        return dc;
    };
}

// A dock is anchored to the middle of the row's left edge and gets no size here. The graphic and
// PuzzlePartDock share one node, so a pointer hit on the graphic lands on the dock's own node.
PuzzlePartDockControl::DockTemplate DockTemplate() {
    return [](platform::Node& parent) -> PuzzlePartDock& {
        platform::Node& dock = parent.AddChild("Dock");
        dock.SetAnchorMin({0, 0.5f});
        dock.SetAnchorMax({0, 0.5f});
        dock.SetPivot({0.5f, 0.5f});
        dock.AddComponent<platform::Graphic>().raycastTarget = true; // takes drops, draws nothing
        return dock.AddComponent<PuzzlePartDock>();
    };
}

} // namespace pellamo::playscene
