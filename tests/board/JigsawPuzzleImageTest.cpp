// The full picture: fades in and out frame by frame, a cross-fade survives a running fade-out,
// the name shows once per request, and input blocking follows Init and SetRaycastBlock.
#include <gtest/gtest.h>

#include <memory>

#include "board/JigsawPuzzleImage.h"
#include "board/PuzzlePictureTextures.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using pellamo::JigsawPuzzleImage;
using pellamo::PuzzlePicture;

// Makes a plain 64 by 64 picture. The red value tells two pictures apart, and tests keep the
// shared pointer so they can look its texture up again and compare it with what an element shows.
PuzzlePicture Picture(uint8_t red) {
    return std::make_shared<const platform::Image>(64, 64, platform::Color32{red, 10, 10, 255});
}

// Builds the smallest tree the full picture needs: a holder with a picture, an overlay and a name
// node. SetUp ends with Init on the first picture, so a test begins with that picture shown and
// nothing fading.
class JigsawPuzzleImageTest : public WorldTest {
protected:
    void SetUp() override {
        world.BuildScene([this](platform::Scene& scene) {
            platform::Node& root = scene.CreateRoot("Canvas");
            root.AddComponent<platform::Canvas>();
            platform::Node& holder = root.AddChild("Full Picture");
            platform::Node& picture = holder.AddChild("Picture");
            picture.AddComponent<platform::RawImage>();
            picture.AddComponent<platform::CanvasGroup>();
            platform::Node& overlay = holder.AddChild("Overlay");
            auto& overlayImage = overlay.AddComponent<platform::RawImage>();
            overlay.AddComponent<platform::CanvasGroup>();
            platform::Node& name = holder.AddChild("Name");
            auto& label = name.AddComponent<platform::Text>();
            // The component goes on after its children exist and its four references are filled by
            // hand here, so Init runs only once they are all set.
            full_ = &holder.AddComponent<JigsawPuzzleImage>();
            full_->image = picture.GetComponent<platform::RawImage>();
            full_->imageOpacityGroup = picture.GetComponent<platform::CanvasGroup>();
            full_->overlayImage = &overlayImage;
            full_->nameLabel = &label;
        });
        // The last field is the localised name. It is left out here, so the name test can see the
        // title "Boats" used in its place.
        full_->Init(first_, pellamo::PuzzleInfo{"Sea", "boats", "Boats", std::nullopt});
    }

    platform::Node& pictureNode() { return full_->image->node(); }
    platform::Node& overlayNode() { return full_->overlayImage->node(); }
    platform::Node& nameNode() { return full_->nameLabel->node(); }

    JigsawPuzzleImage* full_ = nullptr;
    PuzzlePicture first_ = Picture(200);
};

TEST_F(JigsawPuzzleImageTest, CreationHidesOverlayAndNameAndLetsInputThrough) {
    EXPECT_FALSE(overlayNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->OverlayOpacity(), 0.0f);
    EXPECT_FALSE(nameNode().activeSelf());
    EXPECT_FALSE(full_->imageOpacityGroup->blocksRaycasts);
    EXPECT_TRUE(pictureNode().activeSelf());
    EXPECT_EQ(full_->image->texture, pellamo::PuzzlePictureTextures::For(first_));
}

TEST_F(JigsawPuzzleImageTest, FadesOutFrameByFrameThenDeactivatesAndHidingAgainDoesNothing) {
    full_->ShowImage(false, 0.5f);
    EXPECT_FLOAT_EQ(full_->ImageOpacity(), 1.0f); // the first step sets the start opacity
    // 15 frames are 0.25 s, half of the 0.5 s fade, so opacity is near 0.5. One frame moves it by
    // about 0.033, and the tolerance of 0.04 allows for one frame more or less.
    world.RunFrames(15);                          // a quarter of a second at 60 frames
    EXPECT_NEAR(full_->ImageOpacity(), 0.5f, 0.04f);
    world.RunFor(0.4);
    EXPECT_FALSE(pictureNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->ImageOpacity(), 0.0f);

    // The picture is already hidden, so this request must not start a sequence, which would show
    // it again while fading.
    full_->ShowImage(false, 0.5f);
    EXPECT_EQ(full_->RunningSequenceCount(), 0);
    // A duration of zero takes effect within the call. No frame runs before the checks, here or
    // for the hide below.
    full_->ShowImage(true, 0.0f);
    EXPECT_TRUE(pictureNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->ImageOpacity(), 1.0f);
    full_->ShowImage(false, 0.0f);
    EXPECT_FALSE(pictureNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->ImageOpacity(), 0.0f);
}

TEST_F(JigsawPuzzleImageTest, FadeInEndsFullyShown) {
    full_->ShowImage(false, 0.0f);
    full_->ShowImage(true, 0.8f);
    // A fade-in starts from zero at once, before the first frame, so the picture can't flash at
    // full opacity.
    EXPECT_FLOAT_EQ(full_->ImageOpacity(), 0.0f);
    world.RunFor(1.0);
    EXPECT_TRUE(pictureNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->ImageOpacity(), 1.0f);
}

TEST_F(JigsawPuzzleImageTest, CrossFadeStartedDuringAFadeOutKeepsTheNewPictureShown) {
    full_->ShowImage(false, 0.5f);
    // 0.2 s into a 0.5 s fade leaves 0.3 s to run. If the cross-fade did not cancel it, it would
    // switch the picture node off during the frames run below.
    world.RunFor(0.2);
    const PuzzlePicture second = Picture(20);
    full_->StartImageTransition(second, pellamo::PuzzleInfo{"Sea", "pier", "Pier", std::nullopt}, 0.5f);
    EXPECT_TRUE(overlayNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->OverlayOpacity(), 1.0f);
    // The old picture moves to the overlay and the new one takes its place on the main image in
    // the same call. From then on only the overlay fades.
    EXPECT_EQ(full_->overlayImage->texture, pellamo::PuzzlePictureTextures::For(first_));
    EXPECT_EQ(full_->image->texture, pellamo::PuzzlePictureTextures::For(second));
    world.RunFrames(15);
    EXPECT_NEAR(full_->OverlayOpacity(), 0.5f, 0.04f);
    world.RunFor(1.0);
    EXPECT_TRUE(pictureNode().activeSelf()) << "the old fade-out must not hide the new picture";
    EXPECT_FALSE(overlayNode().activeSelf());
    EXPECT_FLOAT_EQ(full_->OverlayOpacity(), 0.0f);
    EXPECT_EQ(full_->puzzleInfo->id, "pier");
}

TEST_F(JigsawPuzzleImageTest, NameShowsOncePerRequestAndHidesWithThePicture) {
    full_->PlayAnimalSoundAndName();
    // The second request arrives while the first is still running and must not add a sequence, so
    // the count stays at 1.
    full_->PlayAnimalSoundAndName();
    EXPECT_EQ(full_->RunningSequenceCount(), 1);
    EXPECT_TRUE(full_->isSoundPlaying());
    EXPECT_TRUE(nameNode().activeSelf());
    // Two frames are enough for the sound state to end, while the name node stays active.
    world.RunFrames(2);
    EXPECT_FALSE(full_->isSoundPlaying());
    EXPECT_TRUE(nameNode().activeSelf()) << "the name stays until the picture hides";
    EXPECT_EQ(full_->nameLabel->text(), "Boats") << "a missing localised name falls back to the title";
    full_->ShowImage(false, 0.0f);
    EXPECT_FALSE(nameNode().activeSelf());
}

TEST_F(JigsawPuzzleImageTest, APictureWithoutANameShowsNoNameBand) {
    // With an empty title and no localised name there is no text to fall back to, so the name node
    // stays off even after a request.
    full_->Init(first_, pellamo::PuzzleInfo{"Sea", "untitled", "", std::nullopt});
    full_->PlayAnimalSoundAndName();
    world.RunFrames(2);
    EXPECT_FALSE(nameNode().activeSelf());
}

TEST_F(JigsawPuzzleImageTest, InitStopsBlockingInput) {
    full_->SetRaycastBlock(true);
    EXPECT_TRUE(full_->imageOpacityGroup->blocksRaycasts);
    // Init without an entry still resets input blocking, but leaves the earlier puzzleInfo in
    // place.
    full_->Init(first_, std::nullopt);
    EXPECT_FALSE(full_->imageOpacityGroup->blocksRaycasts);
    EXPECT_EQ(full_->puzzleInfo->id, "boats") << "an absent entry keeps the one shown";
}

} // namespace
