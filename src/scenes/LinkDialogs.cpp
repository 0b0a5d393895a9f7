/*
 * Links this device with another one through a short code. BuildLinkCard adds a card to the
 * settings column; a tap opens LinkCodePopup, which asks OnlineSync for a code, and that popup's
 * button closes it and opens LinkEnterPopup, where the other device's code goes in. Both popups
 * open through Open, and the text entered passes through CleanCode before it is sent. Answers may
 * arrive after a popup has closed, so the callbacks hold platform::Ref handles and test them
 * before use.
 */
#include "scenes/LinkDialogs.h"

#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "platform/sdk/Toast.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiImage.h"
#include "scenes/ClickAction.h"
#include "scenes/DialogParts.h"
#include "scenes/SettingsWidgets.h"
#include "scenes/TweenButtons.h"
#include "services/online/OnlineClient.h"
#include "shell/MyLang.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "sync/OnlineSync.h"
#include "sync/ShowLastSync.h"

namespace pellamo {
namespace {

using platform::Node;
using platform::Vector2;

constexpr const char* kIconSync = "\xEE\x98\xA7";      // sync
constexpr const char* kIconBackspace = "\xEE\x85\x8A"; // backspace
// Leaves out I, O, 0 and 1, which are easy to mix up. The remaining 24 letters and 8 digits make
// 32 keys, exactly the four rows of eight that BuildKeypad sizes its pad for.
constexpr const char* kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t kCodeLength = 8;
constexpr float kRowHeight = 150.0f;

// Finds or makes one holder with one opener under `at`, so repeated taps add no further nodes. The
// template is replaced before each OpenPopup, which lets both cards share an opener.
void Open(Node& at, MyPopupOpener::PopupTemplate popup) {
    Node* holder = at.Find("Link Card Opener");
    if (!holder) holder = &at.AddChild("Link Card Opener");
    auto* opener = holder->GetComponent<MyPopupOpener>();
    if (!opener) opener = &holder->AddComponent<MyPopupOpener>();
    opener->popupTemplate = std::move(popup);
    opener->OpenPopup();
}

// Typed letters show in upper case; characters no code holds are dropped.
std::string CleanCode(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The raised letter is looked up, so "ab-0c" comes out as "ABC": the dash and the zero are
        // skipped. Once eight characters are kept the rest fall away, so a ninth key tap changes
        // nothing.
        if (std::string_view(kCodeAlphabet).find(up) != std::string_view::npos && out.size() < kCodeLength) out += up;
    }
    return out;
}

void Key(Node& pad, const std::string& name, const char* glyph, bool icon, Vector2 pos, Vector2 size,
         std::function<void()> action) {
    Node& key = dialog::AnchoredChild(pad, name, {0, 1}, size, pos);
    dialog::Rounded(key, 18, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.1f}, true);
    if (icon) dialog::Icon(dialog::StretchedChild(key, "Glyph"), glyph, 52, dialog::kInk);
    else dialog::PlainLabel(dialog::StretchedChild(key, "Glyph"), glyph, 50, dialog::kInk, true);
    MakeTweenButton(key, std::move(action));
}

// Eight keys a row, their top-left corners placed from the pad's top-left; backspace below.
void BuildKeypad(Node& card, platform::Ref<platform::InputField> field) {
    constexpr float kKey = 100, kGap = 12, kWidth = 8 * kKey + 7 * kGap;
    // The pad is 8 * 100 + 7 * 12 = 884 wide, within the 960 of its card, and 4 * 112 + 64 = 512
    // high: four key rows and the backspace row.
    Node& pad = dialog::AnchoredChild(card, "Keypad", {0.5f, 1}, {kWidth, 4 * (kKey + kGap) + 64}, {0, -380});
    const std::string alphabet = kCodeAlphabet;
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const std::string c(1, alphabet[i]);
        // K has index 9, so column 1 and row 1 put it at x 112, y -112. The row below needs the
        // whole-number division before its cast, or the keys of one row would form a slope.
        const float x = static_cast<float>(i % 8) * (kKey + kGap);
        const float y = -static_cast<float>(i / 8) * (kKey + kGap);
        Key(pad, "Key " + c, c.c_str(), false, {x, y}, {kKey, kKey}, [field, c] {
            if (field) field->SetText(CleanCode(field->text() + c));
        });
    }
    // Centred at (884 - 400) / 2 = 242 and 448 down, 12 below the last key row. An empty field is
    // left alone, as size() - 1 would wrap round.
    Key(pad, "Key Backspace", kIconBackspace, true, {(kWidth - 400) / 2, -4 * (kKey + kGap)}, {400, 64}, [field] {
        if (field && !field->text().empty()) field->SetText(field->text().substr(0, field->text().size() - 1));
    });
}

} // namespace

Node& BuildLinkCard(Node& column, Node& canvas) {
    using namespace settingsui;
    Node& card = Card(column, "Link Card", 0, kRowHeight + 60);
    card.Find("Card")->GetComponent<platform::UiImage>()->raycastTarget = true;
    Node& row = dialog::StretchedChild(card, "Row");
    row.SetAnchorMin({0, 1});
    row.SetPivot({0.5f, 1});
    row.SetSizeDelta({0, kRowHeight});
    RowIcon(row, kIconSync, kAccent);
    RowCaption(row, "Link_Device_Label", 120);
    Node& chevron = dialog::AnchoredChild(row, "Chevron", {1, 0.5f}, {80, 80}, {-36, 0});
    Label(chevron, kIconChevron, 64, kMutedText, kIconFont, platform::TextAnchor::MiddleCenter);
    Node& last = dialog::AnchoredChild(card, "Last Sync", {0.5f, 0}, {kCardWidth - 64, 60}, {0, 40});
    auto& text = Label(last, ShowLastSync::TextFor(OnlineSync::LastSyncMs()), 34, kMutedText, kBodyFont,
                       platform::TextAnchor::MiddleCenter);
    last.AddComponent<ShowLastSync>().label = text;
    platform::Ref<Node> root = canvas;
    card.AddComponent<platform::Button>();
    card.AddComponent<ClickAction>().action = [root] {
        if (root) Open(*root, [](Node& parent) -> MyPopup& { return LinkCodePopup(parent); });
    };
    MakeTweenButton(card);
    // Without a server the card is still built and returned, only inactive, so the caller has a
    // node either way.
    card.SetActive(OnlineClient::Enabled());
    return card;
}

MyPopup& LinkCodePopup(Node& parent) {
    MyPopup& popup = dialog::PopupCard(parent, "Link Code Card", {900, 800});
    Node& card = popup.node();
    dialog::CloseCross(card, [&popup] { popup.Close(); });
    dialog::TokenLabel(dialog::AnchoredChild(card, "Link_Title", {0.5f, 1}, {760, 90}, {0, -70}), "Link_Title", 50,
                       dialog::kInk, true);
    Node& code = dialog::AnchoredChild(card, "Link Code", {0.5f, 1}, {700, 170}, {0, -220});
    dialog::Rounded(code, 30, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.08f});
    platform::Text& codeText =
        dialog::PlainLabel(dialog::StretchedChild(code, "Link Code Text"), "\xE2\x80\xA6", 100, dialog::kInk, true);
    dialog::TokenLabel(dialog::AnchoredChild(card, "Link_Code_Hint", {0.5f, 1}, {800, 140}, {0, -400}),
                       "Link_Code_Hint", 34, dialog::kMuted, false);
    platform::Ref<platform::Text> shown(&codeText);
    // The popup shows a placeholder until the answer comes. If it has gone by then, `shown` is
    // empty and only the toast for a missing code still appears.
    OnlineSync::RequestLinkCode([shown](std::optional<std::string> got) {
        if (!got) platform::Toast::Show(MyLang::Get("Link_Offline"));
        if (shown) shown->SetText(got ? *got : "\xE2\x80\x94");
    });
    platform::Ref<Node> root(&parent);
    dialog::PillButton(card, "Enter Code Button", "Link_Enter_Button", {0.5f, 0}, {460, 120}, {0, 70}, dialog::kBlue,
                       [&popup, root] {
                           // The next card opens on the parent held by `root`, not on this popup,
                           // which is closing.
                           popup.CloseSilent();
                           if (root) Open(*root, [](Node& p) -> MyPopup& { return LinkEnterPopup(p); });
                       });
    return popup;
}

MyPopup& LinkEnterPopup(Node& parent) {
    MyPopup& popup = dialog::PopupCard(parent, "Link Enter Card", {960, 1140});
    Node& card = popup.node();
    dialog::CloseCross(card, [&popup] { popup.Close(); });
    dialog::TokenLabel(dialog::AnchoredChild(card, "Link_Enter_Title", {0.5f, 1}, {760, 80}, {0, -60}),
                       "Link_Enter_Title", 50, dialog::kInk, true);
    dialog::TokenLabel(dialog::AnchoredChild(card, "Link_Enter_Hint", {0.5f, 1}, {820, 60}, {0, -130}),
                       "Link_Enter_Hint", 32, dialog::kMuted, false);
    Node& fieldNode = dialog::AnchoredChild(card, "Link Code Field", {0.5f, 1}, {620, 120}, {0, -230});
    dialog::Rounded(fieldNode, 24, {dialog::kInk.r, dialog::kInk.g, dialog::kInk.b, 0.08f}, true);
    platform::Text& text =
        dialog::PlainLabel(dialog::StretchedChild(fieldNode, "Link Code Text"), "", 80, dialog::kInk, true);
    auto& field = fieldNode.AddComponent<platform::InputField>();
    field.textComponent = &text;
    field.characterLimit = static_cast<int>(kCodeLength);
    platform::Ref<platform::InputField> ref(&field);
    BuildKeypad(card, ref);
    dialog::PillButton(card, "Link Button", "Link_Button", {0.5f, 0}, {400, 120}, {0, 60}, dialog::kGreen,
                       [ref, &popup] {
                           if (!ref) return;
                           // Keyboard input may still hold lower case or stray characters here, as
                           // only the keypad cleans on each tap.
                           const std::string code = CleanCode(ref->text());
                           platform::Ref<MyPopup> self(&popup);
                           OnlineSync::EnterLinkCode(code, [self](bool ok) {
                               platform::Toast::Show(MyLang::Get(ok ? "Link_Done" : "Link_Failed"));
                               // A refused code leaves the card open to be corrected; the toast
                               // shows even when the card has gone.
                               if (ok && self) self->CloseSilent();
                           });
                       });
    return popup;
}

} // namespace pellamo
