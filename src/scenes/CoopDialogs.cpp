/*
 * Builds the button, the room card and the join card for playing a puzzle together, and passes
 * their taps on to CoopFlow. A tap on the button has CoopFlow create a room, and only its callback
 * without an error opens the room card, through a popup opener kept under the tapped node. The
 * room card reads code and link from CoopRoom while it is being built, so the room must exist
 * first. On the join card the keypad and the Join button work on one shared InputField through a
 * Ref, which they test before use.
 */
#include "scenes/CoopDialogs.h"

#include <string>

#include "menus/CoopFlow.h"
#include "menus/RoomCodeEntry.h"
#include "platform/core/Node.h"
#include "platform/io/FileIO.h"
#include "platform/io/Paths.h"
#include "platform/sdk/ShareService.h"
#include "platform/sdk/Toast.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/ClickAction.h"
#include "scenes/DialogParts.h"
#include "scenes/TweenButtons.h"
#include "services/online/CoopRoom.h"
#include "shell/MyLang.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"

namespace pellamo {
namespace {
using platform::Node;
using platform::Vector2;

constexpr const char* kIconGroup = "\xEE\x9F\xAF";     // group
constexpr const char* kIconBackspace = "\xEE\x85\x8A"; // backspace

// Shares the room's invitation through the system's share path: a small text file.
void ShareInvite() {
    // The inner Fill puts in the room code, and the outer one puts the link into that result.
    const std::string text = MyLang::Fill(MyLang::Fill(MyLang::Get("Coop_Invite"), "{code}", CoopRoom::code()),
                                          "{link}", CoopRoom::ShareLink());
    const std::string path = platform::Paths::Combine(platform::Paths::TemporaryCachePath(), "RoomInvite.txt");
    // The share request names the file by its path, so the file has to be written first; if that
    // fails, a toast is shown and nothing is shared.
    if (!platform::FileIO::WriteAll(path, text)) {
        platform::Toast::Show(MyLang::Get("Coop_Failed"));
        return;
    }
    platform::ShareService::Share({path, "text/plain", text, MyLang::Get("Coop_Share_Link")});
}

// Opens a popup through a holder child that is looked up by name and reused, so repeated taps on
// one node don't pile up openers. The template is replaced before each opening.
void OpenCard(Node& at, MyPopupOpener::PopupTemplate popup) {
    Node* holder = at.Find("Coop Card Opener");
    if (!holder) holder = &at.AddChild("Coop Card Opener");
    auto* opener = holder->GetComponent<MyPopupOpener>();
    if (!opener) opener = &holder->AddComponent<MyPopupOpener>();
    opener->popupTemplate = std::move(popup);
    opener->OpenPopup();
}

// One key of the keypad: a tap types its character into the field.
void Key(Node& pad, const std::string& name, const char* glyph, bool icon, Vector2 pos, Vector2 size,
         std::function<void()> action) {
    Node& key = dialog::AnchoredChild(pad, name, {0, 1}, size, pos);
    dialog::Rounded(key, 18, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.1f}, true);
    if (icon) dialog::Icon(dialog::StretchedChild(key, "Glyph"), glyph, 44, dialog::kInk);
    else dialog::PlainLabel(dialog::StretchedChild(key, "Glyph"), glyph, 46, dialog::kInk, true);
    MakeTweenButton(key, std::move(action));
}

// Eight keys a row, the code's 32 characters in four rows, and a wide backspace under them;
// every key is placed by its top-left corner.
void BuildKeypad(Node& card, platform::Ref<platform::InputField> field) {
    // The width comes to 8 * 92 + 7 * 10 = 806 and the pad's height to 4 * 102 + 56 = 464. The gap
    // counted after the fourth row separates it from the backspace key.
    constexpr float kKey = 92, kGap = 10, kWidth = 8 * kKey + 7 * kGap, kBackHeight = 56;
    Node& pad = dialog::AnchoredChild(card, "Keypad", {0.5f, 1}, {kWidth, 4 * (kKey + kGap) + kBackHeight}, {0, -356});
    const std::string alphabet = CoopRoom::kCodeAlphabet;
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const std::string c(1, alphabet[i]);
        // Column and row come from the index: key 13 is column 5 of row 1, so x = 510 and y =
        // -102. The division for y is done on whole numbers before the cast, and the cast comes
        // before the minus because the index is unsigned.
        const float x = static_cast<float>(i % 8) * (kKey + kGap);
        const float y = -static_cast<float>(i / 8) * (kKey + kGap);
        // The character is captured by value because the loop's string is gone by the time of a
        // tap. A tap on a full field changes nothing.
        Key(pad, "Key " + c, c.c_str(), false, {x, y}, {kKey, kKey}, [field, c] {
            if (field && field->text().size() < CoopRoom::kCodeLength) field->SetText(field->text() + c);
        });
    }
    // Centred under the rows: (806 - 400) / 2 = 203 from the left, and 4 * 102 = 408 down.
    Key(pad, "Key Backspace", kIconBackspace, true, {(kWidth - 400) / 2, -4 * (kKey + kGap)}, {400, kBackHeight},
        [field] {
            // Cuts off one byte, which is a whole character for what the keys above type. An empty
            // field is left as it is.
            if (field && !field->text().empty()) field->SetText(field->text().substr(0, field->text().size() - 1));
        });
}
} // namespace

// The node is held by a Ref because it may be gone when CoopFlow answers; in that case, or on an
// error, no card is opened here.
void PlayTogetherFrom(Node& at) {
    platform::Ref<Node> self(&at);
    CoopFlow::CreateForCurrentPuzzle([self](const std::string& error) {
        if (error.empty() && self) OpenCard(*self, [](Node& parent) -> MyPopup& { return RoomCardPopup(parent); });
    });
}

Node& BuildPlayTogetherButton(Node& parent) {
    // The circle's 120 and the caption's 50 together make up the height of 170, so a change to one
    // of them needs the others adjusted.
    Node& node = dialog::AnchoredChild(parent, "Play Together Button", {0.5f, 0.5f}, {200, 170});
    Node& circle = dialog::AnchoredChild(node, "Circle", {0.5f, 1}, {120, 120}, {0, 0});
    dialog::Rounded(circle, 60, ui::kGreen, true);
    dialog::Icon(dialog::StretchedChild(circle, "Icon"), kIconGroup, 70, platform::Color::White());
    Node& caption = dialog::AnchoredChild(node, "Coop_Play_Together", {0.5f, 0}, {240, 50}, {0, 0});
    dialog::TokenLabel(caption, "Coop_Play_Together", 30, platform::Color::White(), true);
    platform::Ref<Node> self(&node);
    MakeTweenButton(node, [self] {
        if (self) PlayTogetherFrom(*self);
    });
    // Whether the puzzle can be shared is asked once, while building; a button kept across a
    // change of puzzle needs this set again.
    node.SetActive(CoopFlow::CanShareCurrentPuzzle());
    return node;
}

MyPopup& RoomCardPopup(Node& parent) {
    MyPopup& popup = dialog::PopupCard(parent, "Room Card", {900, 760});
    Node& card = popup.node();
    // The cross gives up the room before closing the card. Start below closes it without calling
    // Leave, because the board is entered with the room still open.
    dialog::CloseCross(card, [&popup] {
        CoopFlow::Leave();
        popup.Close();
    });
    dialog::TokenLabel(dialog::AnchoredChild(card, "Coop_Room_Title", {0.5f, 1}, {760, 90}, {0, -70}),
                       "Coop_Room_Title", 50, dialog::kInk, true);
    Node& code = dialog::AnchoredChild(card, "Room Code", {0.5f, 1}, {640, 170}, {0, -220});
    dialog::Rounded(code, 30, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.08f});
    // The code is copied into the label here and does not follow a later change of room; a new
    // card has to be built for that.
    dialog::PlainLabel(dialog::StretchedChild(code, "Room Code Text"), CoopRoom::code(), 110, dialog::kInk, true);
    dialog::TokenLabel(dialog::AnchoredChild(card, "Coop_Room_Hint", {0.5f, 1}, {780, 90}, {0, -370}), "Coop_Room_Hint",
                       34, dialog::kMuted, false);
    dialog::PlainLabel(dialog::AnchoredChild(card, "Room Link", {0.5f, 1}, {800, 60}, {0, -450}), CoopRoom::ShareLink(),
                       30, dialog::kBlue, false);
    dialog::PillButton(card, "Share Link Button", "Coop_Share_Link", {0.5f, 0}, {360, 120}, {-200, 70}, dialog::kBlue,
                       [] { ShareInvite(); });
    dialog::PillButton(card, "Start Button", "Coop_Start", {0.5f, 0}, {360, 120}, {200, 70}, dialog::kGreen, [&popup] {
        popup.CloseSilent();
        CoopFlow::EnterBoard();
    });
    return popup;
}

MyPopup& JoinRoomPopup(Node& parent) {
    MyPopup& popup = dialog::PopupCard(parent, "Join Room Card", {960, 1000});
    Node& card = popup.node();
    dialog::CloseCross(card, [&popup] { popup.Close(); });
    dialog::TokenLabel(dialog::AnchoredChild(card, "Coop_Join_Title", {0.5f, 1}, {760, 80}, {0, -60}),
                       "Coop_Join_Title", 50, dialog::kInk, true);
    dialog::TokenLabel(dialog::AnchoredChild(card, "Coop_Join_Hint", {0.5f, 1}, {820, 60}, {0, -130}), "Coop_Join_Hint",
                       32, dialog::kMuted, false);
    Node& fieldNode = dialog::AnchoredChild(card, "Room Code Field", {0.5f, 1}, {520, 110}, {0, -220});
    dialog::Rounded(fieldNode, 24, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.08f}, true);
    platform::Text& text =
        dialog::PlainLabel(dialog::StretchedChild(fieldNode, "Room Code Text"), "", 80, dialog::kInk, true);
    auto& field = fieldNode.AddComponent<platform::InputField>();
    field.textComponent = &text;
    // The same length limit guards the keypad's keys, so typing and tapping stop at the same
    // point.
    field.characterLimit = static_cast<int>(CoopRoom::kCodeLength);
    platform::Ref<platform::InputField> ref(&field);
    fieldNode.AddComponent<RoomCodeEntry>().field = ref;
    BuildKeypad(card, ref);
    dialog::PillButton(card, "Join Button", "Coop_Join_Button", {0.5f, 0}, {400, 110}, {0, 36}, dialog::kGreen,
                       [ref, &popup] {
                           // The field's text goes to Join as it stands, with no check of its
                           // length here. The card closes only when the error is empty; otherwise
                           // it stays open with the code still in the field, ready to be
                           // corrected.
                           if (!ref) return;
                           const std::string code = ref->text();
                           CoopFlow::Join(code, [&popup](const std::string& error) {
                               if (error.empty()) popup.CloseSilent();
                           });
                       });
    return popup;
}

} // namespace pellamo
