/*
 * Fills one grid tile as a category or a puzzle, loads its picture once it comes into view and
 * acts on its tap. An Init method sets the tile's data; Start finds the scroll view, and a test
 * one frame later plus each scroll event lead through LoadImageIfVisible to a single LoadImage.
 * That load refreshes the progress display and draws the picture, at once or after its download. A
 * category tap switches the control's view, while a puzzle tap opens the daily room or stores the
 * puzzle in PuzzleLevels and loads the difficulty scene.
 */
#include "menus/PellamoMenuItem.h"

#include <algorithm>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleBestRecords.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/ShowCategoryProgress.h"
#include "menus/CoopFlow.h"
#include "menus/PellamoMenuControl.h"
#include "menus/PellamoMenuTextureCache.h"
#include "menus/UiPalette.h"
#include "platform/io/AssetFetch.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/sdk/Toast.h"
#include "platform/ui/Text.h"
#include "services/online/OnlineClient.h"
#include "shell/MyLang.h"
#include "shell/SceneLoader.h"
#include "sync/DailyCompared.h"

namespace pellamo {

void PellamoMenuItem::Awake() {
    if (button) clicked_ = button->onClick.Subscribe([this] { OnMenuItemClicked(); });
}

void PellamoMenuItem::InitCategoryMenuItem(const PuzzleCategory& cat, PellamoMenuControl& control) {
    control_ = control;
    isCategoryItem = true;
    isPuzzleOfTheDay = false;
    category = cat;
    // Cleared before ShowPuzzleProgress below, which reads it together with isCategoryItem to
    // decide what to hide.
    puzzleInfo.reset();
    resImagePath = cat.GetImageResPath();
    if (labelPlaceholder) labelPlaceholder->SetActive(true);
    if (categoryProgress) categoryProgress->Show(cat.Name);
    // The badge and bar belong to puzzles; hide them before the first frame draws.
    ShowPuzzleProgress();
}

void PellamoMenuItem::InitPuzzleMenuItem(const PuzzleInfo& puzzle, PellamoMenuControl& control) {
    control_ = control;
    isCategoryItem = false;
    isPuzzleOfTheDay = false;
    puzzleInfo = puzzle;
    resImagePath = puzzle.GetImageResPath();
    if (labelPlaceholder) labelPlaceholder->SetActive(false);
    if (categoryProgress) categoryProgress->Hide();
    ShowPuzzleProgress();
}

// Call this after InitPuzzleMenuItem, because both Init methods clear the flag. A category tile,
// or one without a puzzle, stays unmarked even when `daily` is true.
void PellamoMenuItem::SetPuzzleOfTheDay(bool daily) {
    isPuzzleOfTheDay = daily && !isCategoryItem && puzzleInfo;
    ShowDailyBadge();
}

void PellamoMenuItem::ShowDailyBadge() {
    if (dailyBadge) dailyBadge->SetActive(isPuzzleOfTheDay);
    if (!isPuzzleOfTheDay) return;
    const int streak = PuzzleOfTheDay::GetStreak();
    if (dailyStreak) dailyStreak->SetActive(streak > 0);
    if (dailyStreakText) dailyStreakText->SetText(std::to_string(streak));
}

void PellamoMenuItem::Start() {
    scrollRect = node().GetComponentInParent<platform::ScrollRect>();
    if (scrollRect)
        viewport = scrollRect->viewport ? scrollRect->viewport : platform::Ref<platform::Node>(scrollRect->node());
    if (!scrollRect || !viewport) {
        platform::Log::Error("PellamoMenuItem: no scroll view with a viewport above " + node().name());
        return;
    }
    scrolled_ = scrollRect->onValueChanged.Subscribe([this](platform::Vector2) { LoadImageIfVisible(); });
    // Scroll events come only when the offset changes, so without this test a tile already in view
    // would stay blank until the player scrolls.
    StartSequence(FirstVisibilityTest());
}

platform::Sequence PellamoMenuItem::FirstVisibilityTest() {
    co_await platform::NextFrame();
    LoadImageIfVisible();
}

bool PellamoMenuItem::IsVisible() const {
    if (!viewport) return false;
    const auto v = viewport->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    const auto t = node().GetWorldCorners();
    // Two rectangles overlap when each starts before the other ends on both axes. With a viewport
    // from y 0 to 800, a tile from -200 to 0 only touches the edge and does not count, while one
    // from -199 to 1 does.
    return t[0].x < v[2].x && v[0].x < t[2].x && v[0].y < t[2].y && t[0].y < v[2].y;
}

void PellamoMenuItem::LoadImageIfVisible() {
    if (!isImageLoaded && IsVisible()) LoadImage();
}

void PellamoMenuItem::LoadImage() {
    // Set before the fetch starts, so scroll events during a download cannot start a second one.
    // It also means a picture that is not found is not tried again by scrolling.
    isImageLoaded = true;
    ShowPuzzleProgress();
    // The browser build downloads a picture the first time a tile shows it.
    if (platform::AssetFetch::Ensure(resImagePath) == platform::AssetState::Fetching)
        StartSequence(ApplyImageWhenFetched());
    else ApplyImage();
    // Runs without waiting for a download, so a category tile has its name while its picture is
    // still on the way.
    LocalizeLabel();
}

void PellamoMenuItem::ApplyImage() {
    auto texture = PellamoMenuTextureCache::Get(resImagePath);
    // Without a texture the image keeps its present look. The white tint is applied only together
    // with a picture, which then shows in its own colours.
    if (rawImage && texture) {
        rawImage->texture = std::move(texture);
        rawImage->color = platform::Color::White();
    }
}

platform::Sequence PellamoMenuItem::ApplyImageWhenFetched() {
    co_await platform::AssetFetch::Arrival(resImagePath);
    ApplyImage();
}

void PellamoMenuItem::ShowPuzzleProgress() {
    ShowDailyBadge();
    std::optional<PuzzleProgressData> record;
    if (!isCategoryItem && puzzleInfo) record = PuzzleProgressSaver::GetPuzzleProgressData(puzzleInfo->id);
    // A record at 0 counts as not started and hides the badge and bar just like a missing record.
    // At 40 the bar shows 0.4; at 100 the bar goes and the star takes its place.
    const bool shown = record && record->Progress != 0;
    if (puzzlePiecesIcon) puzzlePiecesIcon->SetActive(shown);
    if (progressSlider) progressSlider->node().SetActive(shown && record->Progress != 100);
    // Must run before the early return below: best stars come from a separate record and can show
    // on a puzzle without current progress, and a category tile needs its star hidden here.
    ShowBestStars(shown && record->Progress == 100);
    if (!shown) return;
    if (puzzlePiecesText)
        puzzlePiecesText->SetText(std::to_string(record->ColumnCount) + "\xC3\x97" + std::to_string(record->RowCount));
    if (progressSlider && record->Progress != 100)
        progressSlider->SetValueWithoutNotify(static_cast<float>(record->Progress) / 100.0f);
}

// The badge holds one star per star the puzzle earned at its best, growing to the left.
void PellamoMenuItem::ShowBestStars(bool finished) {
    if (!puzzlePiecesStar) return;
    const int stars = puzzleInfo ? PuzzleBestRecords::BestStars(puzzleInfo->id) : 0;
    puzzlePiecesStar->SetActive(finished || stars > 0);
    // A finished puzzle with no recorded stars still gets one glyph.
    const int shown = std::max(stars, 1);
    std::string glyphs;
    for (int i = 0; i < shown; ++i) glyphs += ui::kIconStar;
    if (platform::Node* icon = puzzlePiecesStar->Find("Icon"))
        if (auto* text = icon->GetComponent<platform::Text>()) text->SetText(glyphs);
    const platform::Vector2 size = puzzlePiecesStar->sizeDelta();
    // The width is worked out from the height alone, so repeated calls do not widen the badge
    // further. At height 50, one star gives 50 and three give 50 + 2 * 50 * 0.62 = 112.
    puzzlePiecesStar->SetSizeDelta({size.y + static_cast<float>(shown - 1) * size.y * 0.62f, size.y});
}

void PellamoMenuItem::LocalizeLabel() {
    if (!isCategoryItem || !label) return;
    label->SetText(DisplayName(category));
}

std::string PellamoMenuItem::DisplayName(const PuzzleCategory& cat) {
    std::string name = cat.LocalizedName();
    // A miss comes back as "#token#"; the category's own name reads better.
    if (!name.empty() && name.front() == '#') name = cat.Name;
    return name;
}

void PellamoMenuItem::OnMenuItemClicked() {
    if (!control_) return;
    if (isCategoryItem) {
        // The category has to be current before the switch, since the view being opened shows
        // whichever category is current.
        PuzzleLevels::SetCurrentCategory(category.Name);
        control_->SetMenuState(MenuState::CurrentCategory, false);
        return;
    }
    if (!puzzleInfo) return;
    if (isPuzzleOfTheDay && OnlineClient::Enabled()) return PlayComparedDaily();
    // The puzzle, the order for Next and the scroll offset are all stored before the scene change.
    // The order is taken from the control while it still exists, and is empty outside My Puzzles.
    PuzzleLevels::SetCurrentPuzzleInfo(puzzleInfo);
    PuzzleLevels::SetNextPuzzleOrder(control_->NextPuzzleOrder());
    control_->SaveScrollPosition();
    SceneLoader::LoadScene(Scenes::SelectDifficulty);
}

// With a server the puzzle of the day is everyone's: its room opens and the server times it. When
// the room cannot open the player still gets today's picture, on a board of their own.
void PellamoMenuItem::PlayComparedDaily() {
    if (dailyOpening_) return; // a second tap while the room opens
    dailyOpening_ = true;
    // The answer may arrive after the tile is gone, so the callback holds a Ref and tests it
    // instead of using `this`.
    const platform::Ref<PellamoMenuItem> self(this);
    DailyCompared::Start([self](const std::string& error) {
        if (!self) return;
        self->dailyOpening_ = false;
        // An empty error means the room opened, and nothing more is done here. Otherwise the
        // reason is shown and the puzzle opens by the same steps as an ordinary tap.
        if (error.empty()) return;
        platform::Toast::Show(CoopFlow::ReasonText(error));
        if (!self->puzzleInfo || !self->control_) return;
        PuzzleLevels::SetCurrentPuzzleInfo(self->puzzleInfo);
        PuzzleLevels::SetNextPuzzleOrder(self->control_->NextPuzzleOrder());
        self->control_->SaveScrollPosition();
        SceneLoader::LoadScene(Scenes::SelectDifficulty);
    });
}

int PellamoMenuItem::Progress() const {
    // The category's progress is a fraction, scaled to percent here. Halves round to the even
    // number: 0.125 gives 12 and 0.375 gives 38.
    if (isCategoryItem) return platform::RoundToEven(PuzzleLevels::GetCategoryProgress(category.Name) * 100.0);
    return puzzleInfo ? PuzzleProgressSaver::GetPuzzleProgress(puzzleInfo->id) : 0;
}

void PellamoMenuItem::DescribeState(nlohmann::ordered_json& out) const {
    nlohmann::ordered_json tile;
    tile["category"] = isCategoryItem;
    tile["id"] = isCategoryItem ? category.Name : (puzzleInfo ? puzzleInfo->id : std::string());
    tile["categoryName"] = isCategoryItem ? category.Name : (puzzleInfo ? puzzleInfo->categoryName : std::string());
    tile["progress"] = Progress();
    tile["loaded"] = isImageLoaded;
    if (!isCategoryItem && puzzleInfo) tile["stars"] = PuzzleBestRecords::BestStars(puzzleInfo->id);
    if (isPuzzleOfTheDay) {
        tile["daily"] = true;
        tile["streak"] = PuzzleOfTheDay::GetStreak();
    }
    // A category is recognised as the player's own by its name, a puzzle by asking PuzzleLevels.
    // The key is written only when true, so readers must take its absence as false.
    const bool own = isCategoryItem ? category.Name == OwnPhotoLibrary::kCategoryName
                                    : puzzleInfo && PuzzleLevels::IsOwnPhoto(*puzzleInfo);
    if (own) tile["own"] = true;
    out["tile"] = std::move(tile);
}

std::string PellamoMenuItem::AccessibleName() const {
    if (isCategoryItem) return category.LocalizedName();
    if (!puzzleInfo) return {};
    std::string name = puzzleInfo->PellamoName();
    if (isPuzzleOfTheDay) name = MyLang::Get("Daily_Today") + ", " + name;
    return name;
}

} // namespace pellamo
