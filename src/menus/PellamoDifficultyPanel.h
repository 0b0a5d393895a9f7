#pragma once
// PellamoDifficultyPanel: one page of the size selector. It offers one number of pieces per side
// and shows the number of pieces that makes (36 for 6), with the noun in the form that count takes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class LocalizeCountedText;

class PellamoDifficultyPanel : public platform::Component {
public:
    /// Scene data: the pieces per side this page offers.
    int piecesPerSide = 6;
    /// Scene data: the label showing the piece count (a warning and nothing shown without it).
    platform::Ref<platform::Text> difficultyText;
    /// Scene data: the counted noun under it ("pieces"), given the same count; optional.
    platform::Ref<LocalizeCountedText> piecesText;
    /// The number of pieces: piecesPerSide squared.
    int Difficulty() const { return piecesPerSide * piecesPerSide; }
    /// The pieces per side this page offers.
    int PiecesPerSide() const { return piecesPerSide; }
    /// Offers `n` pieces per side from now on and shows its piece count at once.
    void SetPiecesPerSide(int n);
    /// Writes the piece count into difficultyText and piecesText.
    void Refresh();

protected:
    void Start() override;
};

} // namespace pellamo
