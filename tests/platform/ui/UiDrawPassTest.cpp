/*
 * Checks which draw commands the UI pass sends to a renderer, in what order, and which graphics
 * answer hit tests. Each test builds a node tree, runs a frame so the tree is ready, then either
 * draws into a recording renderer and compares tints, clips and corners, or queries the graphics
 * directly. Everything is laid out in a 400 × 300 window whose centre is pixel (200, 150), and
 * boxes sit centred on their parent unless moved, so expected pixels can be worked out by hand.
 * Drawing and hit testing share one graphics order but not the culling, which affects drawing
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClipCulling.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiDrawPass.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"
#include "UiTestHelpers.h"

using namespace platform;
using uitest::Box;

namespace {

// A graphic of the game's kind: emits its own additive quad.
class GlowLayer : public Graphic {
public:
    // Draws without a texture, which the renderer records as a fill, and asks for additive
    // blending, so a test can tell this quad from an ordinary image.
    void OnDraw(UiDrawContext& ctx) const override {
        ctx.Draw(nullptr, UiDrawContext::LocalQuad(node(), node().rect(), {0, 0, 1, 1}, ctx.Tint(drawColor())),
                 BlendMode::Additive);
    }
};

class UiDrawPassTest : public WorldTest {
protected:
    // Runs before any test builds its scene, so canvases are laid out for this size. It must match
    // the size of the recording renderers below, or the expected pixels no longer hold.
    void SetUp() override { Screen::SetSize(400, 300); }
    // Draws the current scene into a new renderer, so commands from an earlier call never mix in.
    // The list is returned by value and outlives the local renderer.
    std::vector<RecordingRenderer::Command> Draw() {
        RecordingRenderer r(400, 300);
        UiDrawPass::DrawFrame(r);
        return r.Draws();
    }
};

// Adds a centred, single-coloured box and returns its image, so callers can go on to disable it or
// reach its node. At the default size it covers x 150 to 250 and y 100 to 200.
UiImage& Solid(Node& parent, const std::string& name, Color c, float w = 100, float h = 100) {
    auto& img = Box(parent, name, w, h).AddComponent<UiImage>();
    img.color = c;
    return img;
}

TEST_F(UiDrawPassTest, CanvasesDrawBySortingOrderAndTreeOrderWithinEach) {
    world.BuildScene([](Scene& s) {
        // Built first but sorted at 100, so its black quad must still come after the base canvas.
        Node& top = uitest::MakeCanvas(s, 100);
        Solid(top, "Overlay", {0, 0, 0, 1});
        Node& base = uitest::MakeCanvas(s, 0);
        Solid(base, "First", {1, 0, 0, 1});
        Node& popup = base.AddChild("Popup");
        auto& nested = popup.AddComponent<Canvas>();
        // Popup stands between First and Second in the tree, but its own sorting order of 200
        // takes it out of the base canvas and above Overlay. The result is red, blue, black,
        // green.
        nested.overrideSorting = true;
        nested.sortingOrder = 200;
        Solid(popup, "PopupBody", {0, 1, 0, 1});
        Solid(base, "Second", {0, 0, 1, 1});
    });
    world.RunFrames(1);
    const auto draws = Draw();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].quad.tint, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(draws[1].quad.tint, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(draws[2].quad.tint, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(draws[3].quad.tint, (Color32{0, 255, 0, 255}));
    // Hit testing sees the same order.
    const auto graphics = UiDrawPass::GraphicsInDrawOrder();
    ASSERT_EQ(graphics.size(), 4u);
    EXPECT_EQ(graphics[3]->node().name(), "PopupBody");
}

TEST_F(UiDrawPassTest, GroupsMultiplyOpacityAndHiddenThingsAreSkipped) {
    world.BuildScene([](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Node& outer = canvas.AddChild("Outer");
        outer.AddComponent<CanvasGroup>().alpha = 0.5f;
        Node& inner = outer.AddChild("Inner");
        inner.AddComponent<CanvasGroup>().alpha = 0.5f;
        Solid(inner, "Quarter", {1, 1, 1, 1});
        Node& reset = inner.AddChild("Reset");
        auto& g = reset.AddComponent<CanvasGroup>();
        g.alpha = 0.8f;
        // Cuts off the 0.25 inherited from the two groups above, leaving just this group's 0.8.
        g.ignoreParentGroups = true;
        Solid(reset, "OwnAlpha", {1, 1, 1, 1});
        // From here on, four images that must not draw, each for a different reason: a transparent
        // colour, a disabled component, an inactive node and a group at zero opacity.
        Solid(canvas, "Clear", {1, 1, 1, 0});
        Solid(canvas, "Disabled", {1, 1, 1, 1}).SetEnabled(false);
        Solid(canvas, "Inactive", {1, 1, 1, 1}).node().SetActive(false);
        Node& invisible = canvas.AddChild("Invisible");
        invisible.AddComponent<CanvasGroup>().alpha = 0;
        Solid(invisible, "UnderZero", {1, 1, 1, 1});
    });
    world.RunFrames(1);
    const auto draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    // 0.5 × 0.5 × 255 = 63.75, rounded to 64.
    EXPECT_EQ(draws[0].quad.tint.a, 64);  // 0.25
    EXPECT_EQ(draws[1].quad.tint.a, 204); // 0.8, the parents ignored
}

TEST_F(UiDrawPassTest, MasksClipTheirSubtreeAndNestedMasksIntersect) {
    world.BuildScene([](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Node& outer = Box(canvas, "Outer", 200, 100); // screen x 100..300, y 100..200
        outer.AddComponent<RectMask2D>();
        Node& inner = Box(outer, "Inner", 100, 200);
        inner.SetAnchoredPosition({80, 0}); // x 230..330
        inner.AddComponent<RectMask2D>();
        // Larger than both masks, so the clip alone decides what shows.
        Solid(inner, "Clipped", {1, 0, 0, 1}, 300, 300);
        Solid(canvas, "Free", {0, 1, 0, 1});
    });
    world.RunFrames(1);
    const auto draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    // Outer spans x 100 to 300 and Inner 230 to 330, which leaves 230 to 300, 70 wide. In y Inner
    // is the taller one, so Outer's 100 to 200 remains.
    EXPECT_EQ(draws[0].clip, (RectI{230, 100, 70, 100}));
    // A sibling after the masked subtree gets the full window again, so the clip must be undone on
    // the way out.
    EXPECT_EQ(draws[1].clip, (RectI{0, 0, 400, 300}));
}

// A culled node whose reach (its rectangle grown by its margin) misses the mask is skipped with
// everything below it; one that reaches in, or stands under no mask, draws as before.
TEST_F(UiDrawPassTest, CulledSubtreesOutsideTheMaskAreSkipped) {
    world.BuildScene([](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Node& tray = Box(canvas, "Tray", 200, 100); // screen x 100..300, y 100..200
        tray.AddComponent<RectMask2D>();
        // The mask ends at x 300. The docks at offset 150 start at 325: without a margin they miss
        // it, while a margin of 1 adds a whole dock width and reaches 275. FarRight starts at 475
        // and still misses at 425.
        const struct {
            const char* name;
            float x, margin;
        } docks[] = {{"Inside", 0, 0}, {"FarRight", 300, 1}, {"ReachesIn", 150, 1}, {"JustOutside", 150, 0}};
        for (const auto& d : docks) {
            Node& dock = Box(tray, d.name, 50, 50); // x centre 200 + d.x
            dock.SetAnchoredPosition({d.x, 0});
            dock.AddComponent<ClipCulling>().margin = d.margin;
            // The piece at offset 150 starts at x 310, outside the mask in both cases, so the
            // dock's reach decides and not the piece's own rectangle.
            Solid(dock, std::string(d.name) + " piece", {1, 0, 0, 1}, 80, 80); // wider than its dock
        }
        // Lies beyond the right edge of the window, at x 475 to 525, and is still drawn, because
        // culling compares with a mask and there is none above it.
        Node& loose = Box(canvas, "Loose", 50, 50);
        loose.SetAnchoredPosition({300, 0});
        loose.AddComponent<ClipCulling>();
        Solid(loose, "Loose piece", {0, 1, 0, 1}, 80, 80);
    });
    world.RunFrames(1);
    const auto draws = Draw();
    // Inside, ReachesIn (its piece's edge may show) and Loose (no mask above it) are drawn.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[2].quad.tint, (Color32{0, 255, 0, 255}));
    int drawnGraphics = 0;
    // Adds 1 for each enabled graphic: four dock pieces and the loose one. Culling must not
    // disable the components it skips.
    for (Graphic* g : UiDrawPass::GraphicsInDrawOrder()) drawnGraphics += g->enabled();
    EXPECT_EQ(drawnGraphics, 5) << "hit testing still sees every graphic";
}

TEST_F(UiDrawPassTest, CustomGraphicsAndRawImagesEmitTheirOwnQuads) {
    RawImage* raw = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Box(canvas, "Glow", 50, 50).AddComponent<GlowLayer>().color = {1, 1, 0, 1};
        raw = &Box(canvas, "Raw", 100, 50).AddComponent<RawImage>();
        // Selects the right half of the texture, which must arrive unchanged in the recorded quad.
        raw->uvRect = {0.5f, 0, 0.5f, 1};
    });
    world.RunFrames(1);
    RecordingRenderer r(400, 300);
    // The texture has to come from the renderer that draws the frame, so this test keeps its own
    // instead of calling Draw(), which makes a new one.
    raw->texture = std::make_shared<Texture>(r.CreateTexture(platform::Image(8, 8, {9, 9, 9, 255})));
    UiDrawPass::DrawFrame(r);
    const auto draws = r.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, RecordingRenderer::Kind::Fill);
    EXPECT_EQ(draws[0].mode, BlendMode::Additive);
    EXPECT_EQ(draws[1].textureId, raw->texture->Id());
    EXPECT_EQ(draws[1].quad.uv, (RectF{0.5f, 0, 0.5f, 1}));
    // Window pixels, top-left origin: a 100 × 50 quad centred in 400 × 300.
    EXPECT_EQ(draws[1].quad.corners[0], (PointF{150, 125}));
    // Corners 0 and 2 are opposite: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125 give the top
    // left, and adding the size gives (250, 175).
    EXPECT_EQ(draws[1].quad.corners[2], (PointF{250, 175}));
}

TEST_F(UiDrawPassTest, HitTestsHonourGroupsMasksAndAlpha) {
    Graphic *blocked = nullptr, *passes = nullptr, *masked = nullptr;
    UiImage* shaped = nullptr;
    world.BuildScene([&](Scene& s) {
        Node& canvas = uitest::MakeCanvas(s);
        Node& group = canvas.AddChild("Translucent");
        auto& g = group.AddComponent<CanvasGroup>();
        g.alpha = 0.3f;
        g.blocksRaycasts = false;
        blocked = &Solid(group, "Blocked", {1, 1, 1, 1});
        Node& own = group.AddChild("Own");
        // Ignoring the parents also lifts the outer group's refusal of raycasts, so Passes can be
        // hit where Blocked cannot.
        own.AddComponent<CanvasGroup>().ignoreParentGroups = true;
        passes = &Solid(own, "Passes", {1, 1, 1, 1});
        Node& mask = Box(canvas, "Mask", 40, 40);
        mask.AddComponent<RectMask2D>();
        masked = &Solid(mask, "Masked", {1, 1, 1, 1});
        // One unit per texel: the image covers x 199 to 201, so 199.5 and 200.5 fall in the middle
        // of the left and right pixel.
        shaped = &Solid(canvas, "Shaped", {1, 1, 1, 1}, 2, 1);
    });
    world.RunFrames(1);
    // x 240 lies inside the 100-wide graphics, which end at 250, but outside the 40-wide mask,
    // which ends at 220.
    const Vector2 centre{200, 150}, nearEdge{240, 150};
    EXPECT_FALSE(blocked->IsRaycastHit(centre));
    EXPECT_TRUE(passes->IsRaycastHit(centre));
    EXPECT_TRUE(masked->IsRaycastHit(centre));
    EXPECT_FALSE(masked->IsRaycastHit(nearEdge)); // inside the graphic, outside its mask
    // Raycast still accepts a point that the group's setting keeps from IsRaycastHit, so the two
    // calls are not interchangeable.
    EXPECT_TRUE(blocked->Raycast(nearEdge));

    // Left pixel opaque, right pixel transparent; the texture keeps its pixels.
    platform::Image pixels(2, 1);
    pixels.At(0, 0) = {255, 255, 255, 255};
    RecordingRenderer r;
    // The alpha test reads single pixels, so the texture is created with its pixels kept.
    shaped->sprite = Sprite::FromTexture(std::make_shared<Texture>(r.CreateTexture(pixels, {.keepPixels = true})));
    shaped->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(shaped->IsRaycastHit({199.5f, 150}));
    EXPECT_FALSE(shaped->IsRaycastHit({200.5f, 150}));
    // Turning off the target flag wins even over the opaque pixel that was hit just before.
    shaped->raycastTarget = false;
    EXPECT_FALSE(shaped->IsRaycastHit({199.5f, 150}));
}

} // namespace
