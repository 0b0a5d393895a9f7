#pragma once
// JigsawPuzzleImage: the whole picture of the current puzzle shown over the board. It is visible
// when a puzzle starts and fades out to reveal the pieces, fades in again when the puzzle is
// finished, cross-fades from the old picture to the new one when the player moves on, and shows
// the picture's name after completion.
//
// Node layout the scene builds: the component sits on the picture's node, which carries a RawImage
// (`image`) and a CanvasGroup (`imageOpacityGroup`); `overlayImage` is a second RawImage with its
// own CanvasGroup laid over the picture, used only while cross-fading; `nameLabel` is optional.

#include <optional>
#include <string>

#include "board/JigsawPuzzlePart.h"
#include "catalogue/PuzzleInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class RawImage;
class Text;
} // namespace platform

namespace pellamo {

class JigsawPuzzleImage : public platform::Component {
public:
    // ----- scene data (found at creation when left empty) -----
    /// The picture's own image element (the RawImage on this node when unset).
    platform::Ref<platform::RawImage> image;
    /// The picture's opacity group; also decides whether the picture blocks pointer input.
    platform::Ref<platform::CanvasGroup> imageOpacityGroup;
    /// The image laid over the picture during a cross-fade.
    platform::Ref<platform::RawImage> overlayImage;
    /// The overlay's opacity group (the CanvasGroup on the overlay's node when unset).
    platform::Ref<platform::CanvasGroup> overlayOpacityGroup;
    /// Optional label for the picture's name.
    platform::Ref<platform::Text> nameLabel;
    /// The element shown and hidden with the name (a band behind the label); the label's own
    /// element when unset.
    platform::Ref<platform::Node> nameLabelPanel;
    /// The catalogue entry of the picture shown, if one was given.
    std::optional<PuzzleInfo> puzzleInfo;
    /// Per-picture sound; this game's catalogue has none, so it stays empty.
    std::string animalSound;

    /// Shows `picture` (CPU pixels; the GPU copy is shared with the hint image) and remembers
    /// `entry`; resets the name and sound and stops blocking input.
    void Init(const PuzzlePicture& picture, const std::optional<PuzzleInfo>& entry);
    /// Fades the picture in (`show`) or out over `time` seconds of game time; 0.01 s or less
    /// switches at once. Hiding an inactive picture does nothing.
    void ShowImage(bool show, float time);
    /// Cross-fades from the picture shown now to `picture` over `time` seconds.
    void StartImageTransition(const PuzzlePicture& picture, const std::optional<PuzzleInfo>& entry, float time);
    /// Shows the name (the end of completion); a second call while it runs starts nothing.
    void PlayAnimalSoundAndName();
    /// Stops the name/sound sequence and every running fade of this component.
    void StopSound();
    /// Whether the picture blocks pointer input (on at the end of completion, off after Init).
    void SetRaycastBlock(bool block);
    /// Shows or hides the name label (if there is one).
    void ShowName(bool show);
    /// True while the name/sound sequence runs; polled by the completion sequence.
    bool isSoundPlaying() const { return isSoundPlaying_; }

    /// The picture's opacity now (0 without an opacity group).
    float ImageOpacity() const;
    /// The overlay's opacity now (0 without one).
    float OverlayOpacity() const;

protected:
    void Awake() override;

private:
    platform::Sequence Fade(bool show, float time);
    platform::Sequence OverlayFade(float time);
    platform::Sequence NameSequence();
    void SetImageOpacity(float alpha);
    void SetOverlayOpacity(float alpha);
    platform::Node* PictureNode() const;

    bool isSoundPlaying_ = false;
    bool soundStopped_ = false;
    platform::SequenceHandle fade_;
};

} // namespace pellamo
