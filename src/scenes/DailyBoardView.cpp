/*
 * Shows the daily puzzle's ranking in a popup card and shares the player's own result as text.
 * DailyBoardPopup builds the card and hands its labels and row container to a DailyBoardView,
 * whose Start subscribes to new results and draws the current one. Each result goes through Fill,
 * which rewrites the labels, rebuilds the rows and keeps the share text for the Share button.
 * Until DailyCompared holds a result object, the rank is asked for again every two seconds.
 */
#include "scenes/DailyBoardView.h"

#include <string>

#include "catalogue/ShowPuzzleTime.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "platform/sdk/ShareService.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"
#include "scenes/DialogParts.h"
#include "shell/MyLang.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "sync/DailyCompared.h"

namespace pellamo {
namespace {
using platform::Node;
using platform::TextAnchor;

constexpr double kAskAgainSeconds = 2.0;
constexpr float kListWidth = 800, kListHeight = 520, kRowHeight = 64;

std::string Time(long long ms) {
    return ShowPuzzleTime::FormatTime(static_cast<double>(ms) / 1000.0);
}

std::string SizeText() {
    const std::string side = std::to_string(DailyCompared::kSide);
    return side + " \xC3\x97 " + side;
}

// The list's viewport: it clips the rows and scrolls them with a drag or the wheel.
Node& BuildList(Node& card) {
    Node& view = dialog::AnchoredChild(card, "Board List", {0.5f, 1}, {kListWidth, kListHeight}, {0, -290});
    dialog::Rounded(view, 24, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.06f}, true);
    view.AddComponent<platform::RectMask2D>();
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = view;
    scroll.scrollSensitivity = 60.0f;
    Node& content = view.AddChild("Board Rows");
    // The content spans the viewport's width and hangs from its top edge, so the height that Fill
    // sets extends it downwards. It starts at zero height, without rows.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll.content = content;
    return content;
}
} // namespace

void DailyBoardView::Start() {
    // The subscription only brings later results, so the one already there, or the waiting text,
    // is drawn by the direct call to Fill.
    result_ = DailyCompared::OnResult.Subscribe([this] { Fill(DailyCompared::Result()); });
    Fill(DailyCompared::Result());
    AskAgainLater();
}

// A rank lost on its way (the server away for a moment) is asked for again while the card waits.
void DailyBoardView::AskAgainLater() {
    // This test stands before each new wait, so the chain of calls ends by itself once a result
    // object is in. Any object ends it, even one without the "top" list that Fill needs to draw
    // rows.
    if (DailyCompared::Result().is_object()) return;
    Invoke(
        [this] {
            DailyCompared::AskRank();
            AskAgainLater();
        },
        kAskAgainSeconds);
}

void DailyBoardView::Fill(const nlohmann::json& board) {
    // Everything below reads the board only when this holds, because value() throws on JSON that
    // is not an object.
    const bool ranked = board.is_object() && board.contains("top");
    const std::string date = ranked ? board.value("date", DailyCompared::Date()) : DailyCompared::Date();
    if (subtitle) subtitle->SetText(date + " \xC2\xB7 " + SizeText());
    // The key is checked before it is read, since operator[] on a const object must not be given a
    // missing key. Without a usable entry this stays null, and the is_object() tests below then
    // pick the waiting text.
    const nlohmann::json you =
        ranked && board.contains("you") && board["you"].is_object() ? board["you"] : nlohmann::json();
    // An empty share text means there is no result of the player's own, and Share relies on that.
    // The 0LL default matters too: value() returns the default's type, so a plain 0 would narrow
    // the time to int.
    shareText_ = you.is_object() ? DailyCompared::ShareText(date, you.value("timeMs", 0LL)) : std::string();
    if (rank)
        rank->SetText(you.is_object() ? MyLang::Fill(MyLang::Fill(MyLang::Get("Daily_Your_Rank"), "{0}",
                                                                  std::to_string(you.value("rank", 0))),
                                                     "{1}", Time(you.value("timeMs", 0LL)))
                                      : MyLang::Get("Daily_Board_Waiting"));
    if (share) share->SetText(shareText_);
    if (!rows) return;
    while (rows->childCount() > 0) platform::Node::Destroy(rows->GetChild(0)); // detached at once
    // The old rows are already removed here, so a board without a ranking leaves the list empty.
    if (!ranked) return;
    int index = 0;
    for (const auto& entry : board["top"]) AddRow(entry, index++);
    // The height decides whether the list scrolls: 8 rows take 512 and fit the 520 high viewport,
    // while 10 rows take 640 and don't.
    rows->SetSizeDelta({0, static_cast<float>(index) * kRowHeight});
}

// Adds one row at its place in the list; Fill has already checked that the container is set. Each
// row is 6 lower than its 64 step and starts 3 down, so index 2 sits at -131 and neighbours stay 6
// apart.
void DailyBoardView::AddRow(const nlohmann::json& entry, int index) {
    Node& row =
        dialog::AnchoredChild(*rows, "Board Row " + std::to_string(index + 1), {0.5f, 1},
                              {kListWidth - 24, kRowHeight - 6}, {0, -static_cast<float>(index) * kRowHeight - 3});
    const bool mine = entry.value("you", false);
    if (mine) dialog::Rounded(row, 18, {dialog::kBlue.r, dialog::kBlue.g, dialog::kBlue.b, 0.18f});
    const platform::Color ink = mine ? dialog::kBlue : dialog::kInk;
    // An entry without a rank gets its place in the list, counted from 1.
    dialog::PlainLabel(dialog::AnchoredChild(row, "Rank", {0, 0.5f}, {110, kRowHeight}, {20, 0}),
                       std::to_string(entry.value("rank", index + 1)), 34, ink, true, TextAnchor::MiddleLeft);
    std::string name = entry.value("name", std::string());
    // The player's own row shows the localized word for "you" even when the entry carries a name.
    if (mine) name = MyLang::Get("Daily_You");
    else if (name.empty()) name = "\xE2\x80\x94"; // a player who gave no name
    // Wrapping is off because the row's height is fixed and a second line would run into the next
    // row.
    dialog::PlainLabel(dialog::AnchoredChild(row, "Name", {0, 0.5f}, {440, kRowHeight}, {130, 0}), name, 34, ink, mine,
                       TextAnchor::MiddleLeft)
        .SetWrap(false);
    dialog::PlainLabel(dialog::AnchoredChild(row, "Time", {1, 0.5f}, {200, kRowHeight}, {-20, 0}),
                       Time(entry.value("timeMs", 0LL)), 34, ink, mine, TextAnchor::MiddleRight);
}

void DailyBoardView::Share() const {
    // The button can be tapped while the rank is still awaited; nothing happens then.
    if (shareText_.empty()) return;
    const std::string path = platform::Paths::Combine(platform::Paths::TemporaryCachePath(), "DailyResult.txt");
    if (!platform::FileIO::WriteAll(path, shareText_)) {
        platform::Log::Warning("The daily's share text could not be written");
        return;
    }
    platform::ShareService::Share({path, "text/plain", shareText_, MyLang::Get("Daily_Share")});
}

MyPopup& DailyBoardPopup(Node& parent) {
    MyPopup& popup = dialog::PopupCard(parent, "Daily Board Card", {900, 1040});
    Node& card = popup.node();
    // The view is added before its labels exist and gets them one by one below, so Fill tests each
    // pointer before using it.
    auto& view = card.AddComponent<DailyBoardView>();
    dialog::CloseCross(card, [&popup] { popup.Close(); });
    dialog::TokenLabel(dialog::AnchoredChild(card, "Daily_Board_Title", {0.5f, 1}, {680, 80}, {0, -60}),
                       "Daily_Board_Title", 50, dialog::kInk, true);
    view.subtitle = &dialog::PlainLabel(dialog::AnchoredChild(card, "Board Date", {0.5f, 1}, {760, 50}, {0, -135}), "",
                                        32, dialog::kMuted, false);
    view.rank = &dialog::PlainLabel(dialog::AnchoredChild(card, "Board Rank", {0.5f, 1}, {800, 70}, {0, -200}), "", 40,
                                    dialog::kBlue, true);
    // This is the scrolled content, not the viewport: Fill destroys all its children and sets its
    // height.
    view.rows = &BuildList(card);
    view.share = &dialog::PlainLabel(dialog::AnchoredChild(card, "Share Text", {0.5f, 0}, {800, 50}, {0, 180}), "", 28,
                                     dialog::kMuted, false);
    const platform::Ref<DailyBoardView> ref(&view);
    dialog::PillButton(card, "Share Button", "Daily_Share", {0.5f, 0}, {360, 110}, {0, 50}, dialog::kBlue, [ref] {
        if (ref) ref->Share();
    });
    return popup;
}

void OpenDailyBoardFrom(Node& at) {
    // The opener's holder is found by name and reused, so opening the board again from the same
    // node adds no second one.
    Node* holder = at.Find("Daily Board Opener");
    if (!holder) holder = &at.AddChild("Daily Board Opener");
    auto* opener = holder->GetComponent<MyPopupOpener>();
    if (!opener) opener = &holder->AddComponent<MyPopupOpener>();
    opener->popupTemplate = [](Node& parent) -> MyPopup& { return DailyBoardPopup(parent); };
    opener->OpenPopup();
}

} // namespace pellamo
