#include "board/JigsawPuzzleImage.h"

#include <algorithm>
#include <string>

#include "board/PuzzlePictureTextures.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace pellamo {
namespace {

// The picture's name in the "Animals" texts; a missing text comes back framed by '#', which a
// player should never see, so the catalogue's own title stands in.
std::string ShownName(const PuzzleInfo& info) {
    std::string name = info.Name();
    return name.starts_with('#') ? info.PellamoName() : name;
}

} // namespace

void JigsawPuzzleImage::Awake() {
    if (!image) image = GetComponent<platform::RawImage>();
    if (!imageOpacityGroup && image) imageOpacityGroup = image->node().GetComponent<platform::CanvasGroup>();
    if (!overlayOpacityGroup && overlayImage)
        overlayOpacityGroup = overlayImage->node().GetComponent<platform::CanvasGroup>();
    SetOverlayOpacity(0.0f);
    if (overlayImage) overlayImage->node().SetActive(false);
    SetRaycastBlock(false);
    ShowName(false);
}

platform::Node* JigsawPuzzleImage::PictureNode() const {
    return image ? &image->node() : nullptr;
}

float JigsawPuzzleImage::ImageOpacity() const {
    return imageOpacityGroup ? imageOpacityGroup->alpha : 0.0f;
}

float JigsawPuzzleImage::OverlayOpacity() const {
    return overlayOpacityGroup ? overlayOpacityGroup->alpha : 0.0f;
}

void JigsawPuzzleImage::SetImageOpacity(float alpha) {
    if (imageOpacityGroup) imageOpacityGroup->alpha = alpha;
}

void JigsawPuzzleImage::SetOverlayOpacity(float alpha) {
    if (overlayOpacityGroup) overlayOpacityGroup->alpha = alpha;
}

void JigsawPuzzleImage::Init(const PuzzlePicture& picture, const std::optional<PuzzleInfo>& entry) {
    if (image) image->texture = PuzzlePictureTextures::For(picture);
    if (entry) puzzleInfo = entry;
    if (nameLabel) {
        nameLabel->SetText(puzzleInfo ? ShownName(*puzzleInfo) : std::string());
        ShowName(false);
    }
    if (platform::Node* node = PictureNode()) node->SetActive(true);
    StopSound();
    SetRaycastBlock(false);
}

void JigsawPuzzleImage::ShowImage(bool show, float time) {
    platform::Node* node = PictureNode();
    if (show && node) node->SetActive(true);
    if (!show && node && !node->activeSelf()) return;
    // A new fade replaces a running one, so an old fade-out cannot hide the picture later.
    StopSequence(fade_);
    if (time > 0.01f) {
        fade_ = StartSequence(Fade(show, time));
        return;
    }
    if (node) node->SetActive(show);
    SetImageOpacity(show ? 1.0f : 0.0f);
    ShowName(false);
}

platform::Sequence JigsawPuzzleImage::Fade(bool show, float time) {
    const float s = show ? 0.0f : 1.0f;
    const float e = show ? 1.0f : 0.0f;
    for (float r = time; r > 0.0f; r -= platform::Time::deltaTime()) {
        SetImageOpacity(e + std::clamp(r / time, 0.0f, 1.0f) * (s - e));
        co_await platform::NextFrame();
    }
    SetImageOpacity(e);
    if (!show) {
        if (platform::Node* node = PictureNode()) node->SetActive(false);
        ShowName(false);
    }
}

void JigsawPuzzleImage::StartImageTransition(const PuzzlePicture& picture, const std::optional<PuzzleInfo>& entry,
                                             float time) {
    if (overlayImage) {
        overlayImage->texture = image ? image->texture : nullptr;
        overlayImage->node().SetActive(true);
    }
    SetOverlayOpacity(1.0f);
    Init(picture, entry); // stops running fades, so the old picture's fade-out cannot hide the new one
    StartSequence(OverlayFade(time));
}

platform::Sequence JigsawPuzzleImage::OverlayFade(float time) {
    for (float r = time; r > 0.0f; r -= platform::Time::deltaTime()) {
        SetOverlayOpacity(std::clamp(r / time, 0.0f, 1.0f));
        co_await platform::NextFrame();
    }
    SetOverlayOpacity(0.0f);
    if (overlayImage) {
        overlayImage->node().SetActive(false);
        overlayImage->texture.reset(); // the old picture's texture may go now
    }
}

void JigsawPuzzleImage::PlayAnimalSoundAndName() {
    if (isSoundPlaying_) return;
    if (!isActiveAndEnabled()) {
        // A sequence cannot run on an inactive node; show the name and report it finished, so
        // nobody waits for it forever.
        ShowName(true);
        return;
    }
    soundStopped_ = false;
    isSoundPlaying_ = true;
    StartSequence(NameSequence());
}

platform::Sequence JigsawPuzzleImage::NameSequence() {
    if (nameLabel) {
        ShowName(true);
        co_await platform::NextFrame(); // the spoken-name clip is empty in this game
    }
    if (soundStopped_) co_return;
    isSoundPlaying_ = false; // no per-picture sound follows the name
}

void JigsawPuzzleImage::StopSound() {
    isSoundPlaying_ = false;
    soundStopped_ = true;
    if (image) image->uvRect = {0, 0, 1, 1};
    StopAllSequences();
}

void JigsawPuzzleImage::SetRaycastBlock(bool block) {
    if (imageOpacityGroup) imageOpacityGroup->blocksRaycasts = block;
}

void JigsawPuzzleImage::ShowName(bool show) {
    // A picture without a name (the default puzzle) would otherwise show an empty dark band.
    if (nameLabel && nameLabel->text().empty()) show = false;
    if (nameLabelPanel) nameLabelPanel->SetActive(show);
    else if (nameLabel) nameLabel->node().SetActive(show);
}

} // namespace pellamo
