#pragma once
// SelectDifficultyDialogControl: runs the difficulty screen. It picks one of three faces from the
// current puzzle's progress — not started: the size selector and Play; in progress: the progress
// panel and Continue; completed: the picture's name, the completion panel and Share — and acts on
// the main button.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Node;
class Text;
} // namespace platform

namespace pellamo {

class MyContinueButton;
class TextTruncator;

class SelectDifficultyDialogControl : public platform::Component, public IDescribeState {
public:
    /// The three faces of the screen.
    enum class Face { Select, Progress, Complete };
    // ----- scene data -----
    platform::Ref<TextTruncator> dialogHeader;
    platform::Ref<MyContinueButton> continueButton;
    platform::Ref<platform::Node> selectDifficultyPanel;
    platform::Ref<platform::Node> puzzleProgressPanel;
    platform::Ref<platform::Node> puzzleCompletePanel;
    platform::Ref<platform::Node> puzzleGrid;
    platform::Ref<platform::Text> puzzleLabel;

    /// The face for a progress of `progress` percent.
    static Face FaceFor(int progress);
    /// The face shown since the last UpdateView.
    Face face() const { return face_; }
    /// Shows the face for the current puzzle's progress, with its texts in the current language;
    /// a started puzzle's grid shows its own size, leaving the stored pieces per side alone.
    void UpdateView();
    /// Re-reads every text; the hookup for language changes.
    void Localize() { UpdateView(); }
    /// The main button's action: shares a finished puzzle, otherwise opens the play scene through
    /// the scene loader on this node (Continue first stores the started puzzle's own size).
    void OnButtonClick();
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Start() override;

private:
    /// The pieces per side a started puzzle's face shows (0 on the selector's face).
    int OwnSize() const;

    Face face_ = Face::Select;
    platform::Subscription languageChanged_;
};

} // namespace pellamo
