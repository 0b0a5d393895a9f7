#include "menus/PellamoMenuControl.h"

#include <algorithm>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "menus/OwnPhotoImporter.h"
#include "menus/PellamoMenuItem.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/AdNotifications.h"
#include "shell/BackKeyEvent.h"
#include "shell/MyLang.h"
#include "shell/MyLocalization.h"
#include "shell/MySounds.h"
#include "shell/MyUtils.h"
#include "shell/TextTruncator.h"

namespace pellamo {
namespace {

// The defaults are the state of a fresh process: Discover, with every view at the top. The reset
// hook in Memory() assigns them again.
struct MenuMemory {
    MenuState menuState = MenuState::Discover;
    MenuState savedMenuState = MenuState::Discover;
    std::array<float, kMenuStateCount> scrollPositions{};
    platform::Ref<PellamoMenuControl> instance;
};

MenuMemory& Memory() {
    static platform::ProcessLocal<MenuMemory> memory;
    return *memory;
}

int Index(MenuState state) {
    // Keeps the array index within 0 to 3 whatever number the state holds; a value of 7 would use
    // slot 3.
    return std::clamp(static_cast<int>(state), 0, kMenuStateCount - 1);
}

// Whether entering `next` from `current` puts the saved offset back (else the view starts at
// the top, after saving the offset of the view being left).
bool RestoresScroll(MenuState next, MenuState current) {
    // A category gets its offset back only if the last offset saved was a category's, as when
    // InitView re-enters the view after SaveScrollPosition ran in it. Going back to Categories
    // restores too: if the list stood at 500 when a category was opened and that was saved, Back
    // returns to 500.
    if (next == MenuState::CurrentCategory) return PellamoMenuControl::savedMenuState() == MenuState::CurrentCategory;
    if (next == MenuState::Categories) return current == MenuState::CurrentCategory;
    return false;
}

// Puts the opacity group back to normal when the fade ends or is stopped part-way.
struct FadeEnd {
    platform::Ref<platform::CanvasGroup> group;
    ~FadeEnd() {
        if (!group) return;
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
};

} // namespace

// Returns a reference into the shared memory, so assigning through the call changes the view for
// the whole process.
MenuState& PellamoMenuControl::menuState() {
    return Memory().menuState;
}
MenuState& PellamoMenuControl::savedMenuState() {
    return Memory().savedMenuState;
}
std::array<float, kMenuStateCount>& PellamoMenuControl::scrollPositions() {
    return Memory().scrollPositions;
}
platform::Ref<PellamoMenuControl> PellamoMenuControl::instance() {
    return Memory().instance;
}

void PellamoMenuControl::Awake() {
    Memory().instance = *this;
    // The search starts at the parent, since the control sits on the scrolled content and the
    // scroll view lies above it.
    if (node().parent()) scrollRect = node().parent()->GetComponentInParent<platform::ScrollRect>(true);
    canvasGroup = GetComponent<platform::CanvasGroup>();
    SetHeader("", false);
}

void PellamoMenuControl::Start() {
    languageChanged_ = MyLocalization::Instance().OnLanguageChanged().Subscribe([this] { Localize(); });
    // A new photo shows at once where the player finds it: first in My Puzzles.
    photoAdded_ = OwnPhotoImporter::OnPhotoAdded().Subscribe(
        [this](const std::string&) { SetMenuState(MenuState::MyPuzzles, true); });
    ClearMenuItems();
    // One frame's delay, so the tiles are built on a later frame than the scene's first.
    Invoke([this] { InitView(); }, platform::Time::deltaTime());
    AdNotifications::Notify(AdNotifications::MainMenu);
}

void PellamoMenuControl::OnDestroy() {
    // Clears the shared reference only if it still points here; a newer control may have
    // registered itself before this one goes.
    if (Memory().instance == this) Memory().instance = nullptr;
}

void PellamoMenuControl::InitView() {
    // Forced, because the remembered view equals the requested one and would otherwise be ignored,
    // leaving the grid empty.
    SetMenuState(menuState(), true);
}

void PellamoMenuControl::SetMenuState(MenuState state, bool force) {
    if (!force && state == menuState()) return;
    // Both decisions need the view being left, so they come before menuState() is overwritten.
    // When an offset is to be restored nothing is saved, which keeps the current position from
    // replacing the stored one.
    const bool restore = RestoresScroll(state, menuState());
    if (!restore) SaveScrollPosition();
    menuState() = state;
    if (scrollRect) scrollRect->StopMovement();
    StopSequence(fade_); // a tap during a fade starts over; the stopped fade restores the group
    fade_ = StartSequence(FadeAndLoad(restore));
}

void PellamoMenuControl::OnButtonBackPressed() {
    SetMenuState(MenuState::Categories, false);
}

void PellamoMenuControl::OnClickCategoryMenuItem() {
    SetMenuState(MenuState::CurrentCategory, false);
}

void PellamoMenuControl::OnLargeButtonPressed(MenuState state) {
    // Compared before the switch, because SetMenuState makes the two equal.
    if (state != menuState()) MySounds::PlayClip("", "PellamoMenuControl", 1.0f);
    SetMenuState(state, false);
}

void PellamoMenuControl::SaveScrollPosition() {
    savedMenuState() = menuState();
    scrollPositions()[Index(menuState())] = node().anchoredPosition().y;
}

void PellamoMenuControl::RestoreScrollPosition() {
    node().SetAnchoredPosition({0, scrollPositions()[Index(menuState())]});
    if (scrollRect) scrollRect->StopMovement();
}

void PellamoMenuControl::ResetScrollPosition() {
    node().SetAnchoredPosition({0, 0});
    if (scrollRect) scrollRect->StopMovement();
}

void PellamoMenuControl::SetFadeStep(float alpha, bool interactive) {
    if (!canvasGroup) return;
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = interactive;
    canvasGroup->blocksRaycasts = interactive;
}

bool PellamoMenuControl::IsFading() const {
    return IsSequenceRunning(fade_);
}

platform::Sequence PellamoMenuControl::FadeAndLoad(bool restore) {
    FadeEnd end{canvasGroup};
    // An empty grid (the first view of a cold start) has nothing to fade out: its tiles come at once.
    const bool empty = node().childCount() == 0;
    SetFadeStep(empty ? 0.0f : (canvasGroup ? canvasGroup->alpha : 1.0f), false);
    for (float elapsed = 0.0f; !empty && elapsed < kFadeTime; co_await platform::NextFrame()) {
        elapsed += platform::Time::deltaTime();
        SetFadeStep(1.0f - std::min(1.0f, elapsed / kFadeTime), false);
    }
    onMenuChanged.Invoke();
    LoadMenuItems();
    if (restore) RestoreScrollPosition();
    else ResetScrollPosition();
    co_await platform::NextFrame();
    if (scrollRect) scrollRect->StopMovement();
    for (float elapsed = 0.0f; elapsed < kFadeTime; co_await platform::NextFrame()) {
        elapsed += platform::Time::deltaTime();
        SetFadeStep(std::min(1.0f, elapsed / kFadeTime), false);
    }
}

void PellamoMenuControl::LoadMenuItems() {
    ClearMenuItems();
    // The header doubles as the check that the view is known; for an unknown value the grid stays
    // empty.
    if (!ShowViewHeader()) {
        platform::Log::Info("Not Implemented, menuState == " + std::to_string(static_cast<int>(menuState())));
        return;
    }
    AddItems();
}

bool PellamoMenuControl::ShowViewHeader() {
    switch (menuState()) {
    case MenuState::Discover: SetHeader(MyLang::Get("Discover"), false); return true;
    case MenuState::Categories: SetHeader(MyLang::Get("Category"), false); return true;
    case MenuState::CurrentCategory:
        SetHeader(PellamoMenuItem::DisplayName(PuzzleLevels::currentCategory()), true);
        return true;
    case MenuState::MyPuzzles: SetHeader(MyLang::Get("My_Puzzles"), false); return true;
    }
    return false;
}

void PellamoMenuControl::AddItems() {
    if (!itemTemplate) return;
    auto make = [this]() -> PellamoMenuItem& {
        PellamoMenuItem& item = itemTemplate(node());
        item.node().SetLocalScale({1, 1, 1});
        return item;
    };
    switch (menuState()) {
    case MenuState::Discover: AddDiscoverItems(make); break;
    case MenuState::Categories:
        for (const auto& category : PuzzleLevels::categories()) make().InitCategoryMenuItem(category, *this);
        break;
    case MenuState::CurrentCategory:
        for (const auto& puzzle : PuzzleLevels::GetCurrentLevel()) make().InitPuzzleMenuItem(puzzle, *this);
        break;
    case MenuState::MyPuzzles: AddMyPuzzles(); break;
    }
}

// My Puzzles: the "add a photo" tile, the player's photos not yet started (newest first), then
// every puzzle with progress, most recent first.
void PellamoMenuControl::AddMyPuzzles() {
    if (addPhotoTemplate) addPhotoTemplate(node());
    std::vector<PuzzleInfo> puzzles;
    for (const auto& photo : PuzzleLevels::GetLevelByCategoryName(OwnPhotoLibrary::kCategoryName))
        if (!PuzzleProgressSaver::GetPuzzleProgressData(photo.id)) puzzles.push_back(photo);
    for (auto& puzzle : PuzzleLevels::GetPuzzleList(PuzzleFilter::All)) puzzles.push_back(std::move(puzzle));
    for (const auto& puzzle : puzzles) {
        nextPuzzleOrder_.push_back(puzzle.id);
        PellamoMenuItem& item = itemTemplate(node());
        item.node().SetLocalScale({1, 1, 1});
        item.InitPuzzleMenuItem(puzzle, *this);
    }
    if (!Start_Puzzle_Message) return;
    Start_Puzzle_Message->SetActive(puzzles.empty());
    PlaceStartMessage(puzzles.empty() && addPhotoTemplate);
}

// Under the add tile the message would hide behind it: it moves below the first row, where its
// own glyph would only repeat the tile's, so that goes.
void PellamoMenuControl::PlaceStartMessage(bool belowFirstRow) {
    platform::Node& message = *Start_Puzzle_Message;
    // Recorded once, before the first move; recording again later could take the moved position
    // for the original one.
    if (!startMessagePose_)
        startMessagePose_ = Pose{message.anchorMin(), message.anchorMax(), message.pivot(), message.anchoredPosition()};
    platform::Node* icon = message.Find("Icon");
    if (icon) icon->SetActive(!belowFirstRow);
    const auto* grid = GetComponent<platform::GridLayoutGroup>();
    if (!belowFirstRow || !grid) {
        message.SetAnchorMin(startMessagePose_->anchorMin);
        message.SetAnchorMax(startMessagePose_->anchorMax);
        message.SetPivot(startMessagePose_->pivot);
        message.SetAnchoredPosition(startMessagePose_->position);
        return;
    }
    // The text starts below the glyph's room at the message's top; that room is gone too.
    const float glyphRoom = icon ? icon->sizeDelta().y + 30.0f : 0.0f;
    const float rowBottom = static_cast<float>(grid->padding.top) + grid->cellSize.y + grid->spacing.y;
    message.SetAnchorMin({0.5f, 1});
    message.SetAnchorMax({0.5f, 1});
    message.SetPivot({0.5f, 1});
    // Example: padding 20, cell height 300 and spacing 10 give a row bottom of 330. An icon 100
    // high leaves 130 of room, so the message's top goes to -200 and its text starts at -330, just
    // below the row.
    message.SetAnchoredPosition({0, -rowBottom + glyphRoom});
}

// The puzzle of the day leads; the random draw fills the rest without showing it twice.
void PellamoMenuControl::AddDiscoverItems(const std::function<PellamoMenuItem&()>& make) {
    const auto daily = PuzzleOfTheDay::GetTodayPuzzleInfo();
    int count = 0;
    if (daily) {
        PellamoMenuItem& item = make();
        item.InitPuzzleMenuItem(*daily, *this);
        item.SetPuzzleOfTheDay(true);
        ++count;
    }
    // A full count is drawn although the daily puzzle takes a place. If the draw holds it,
    // skipping it leaves 39 others; if not, the count stops at 40. A short draw simply gives fewer
    // tiles.
    for (const auto& puzzle : PuzzleLevels::GetRandomPuzzleList(kDiscoverCount, true)) {
        if (count >= kDiscoverCount) break;
        if (daily && puzzle.id == daily->id) continue;
        make().InitPuzzleMenuItem(puzzle, *this);
        ++count;
    }
}

void PellamoMenuControl::ClearMenuItems() {
    SetHeader("", false);
    if (Start_Puzzle_Message) Start_Puzzle_Message->SetActive(false);
    nextPuzzleOrder_.clear();
    MyUtils::DestroyAllChilds(node());
}

void PellamoMenuControl::SetHeader(const std::string& text, bool isBackButtonEnabled) {
    if (labelHeader) labelHeader->SetText(text);
    if (buttonBack) buttonBack->SetActive(isBackButtonEnabled);
    UpdateBackKeyHandler(isBackButtonEnabled);
}

// While a category is open, Back returns to the categories instead of arming the double-Back
// quit: a live BackKeyEvent raises the Back level above the quit's.
void PellamoMenuControl::UpdateBackKeyHandler(bool wanted) {
    // Does nothing when the handler already matches, so repeated header updates, as from Localize,
    // never stack a second one.
    if (wanted == static_cast<bool>(backKeyHandler_)) return;
    if (!wanted) {
        platform::Node::Destroy(backKeyHandler_.Get());
        backKeyHandler_ = nullptr;
        return;
    }
    if (!node().parent()) return;
    // Attached to the parent, not to the grid, because ClearMenuItems destroys all of the grid's
    // children.
    platform::Node& handler = node().parent()->AddChild("Back To Categories");
    handler.AddComponent<BackKeyEvent>().backKeyEvent.emplace_back([this] { OnButtonBackPressed(); });
    backKeyHandler_ = handler;
}

void PellamoMenuControl::Localize() {
    if (!IsFading()) ShowViewHeader();
    // Relabels the tiles in place, which keeps the scroll position. Children without a
    // PellamoMenuItem, or whose isImageLoaded is false, are passed over.
    for (int i = 0; i < node().childCount(); ++i)
        if (auto* item = node().GetChild(i)->GetComponent<PellamoMenuItem>(); item && item->isImageLoaded)
            item->LocalizeLabel();
}

} // namespace pellamo
