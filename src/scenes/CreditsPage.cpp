#include "scenes/CreditsPage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/PuzzleLevels.h"
#include "menus/UiPalette.h"
#include "platform/core/Node.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/TextScale.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SettingsWidgets.h"
#include "shell/BackKeyEvent.h"
#include "shell/HideIfMusicNotCreativeCommons.h"
#include "shell/LocalizeText.h"
#include "shell/MyLang.h"
#include "shell/SetCreditsText.h"

namespace pellamo {
namespace {

using platform::Color;
using platform::Node;
using platform::TextAnchor;
using playscene::StretchedChild;
using namespace settingsui;

constexpr Color kCcBadge{0.2f, 0.7f, 0.5f, 1.0f};
constexpr Color kOtherBadge = ui::kAccent;
constexpr float kPictureCardHeight = 280.0f;
constexpr float kCardGap = 24.0f;

struct FontCredit {
    const char* family;
    const char* author;
    const char* license;
};

// The fonts shipped in Fonts/ (their licence texts lie beside them).
const std::vector<FontCredit>& FontCredits() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<FontCredit> fonts = {
        {"Comfortaa", "The Comfortaa Project Authors", "OFL-1.1"},
        {"Noto Sans", "Google LLC", "OFL-1.1"},
        {"NanumSquareRound", "NAVER Corporation", "OFL-1.1"},
        {"Material Icons", "Google (Material Design Authors)", "Apache-2.0"},
    };
    return fonts;
}

// A line of `text` inside `card` at `top` from its top, `height` high.
platform::Text& Line(Node& card, const std::string& name, float top, float height, const std::string& text, int size,
                     Color color, const char* font, float rightInset = 40) {
    Node& node = StretchedChild(card, name);
    // Pins the line to the card's top edge, so resizing the card later does not move or stretch
    // it.
    node.SetAnchorMin({0, 1});
    node.SetPivot({0.5f, 1});
    // Offsets count upwards from that edge: top 34 with height 60 gives a lower offset of -94 and
    // an upper one of -34.
    node.SetOffsetMin({40, -top - height});
    node.SetOffsetMax({-rightInset, -top});
    return Label(node, text, size, color, font, TextAnchor::UpperLeft);
}

// A section heading with its icon, in the accent colour.
float Heading(Node& column, const std::string& name, const std::string& text, const char* icon, float top) {
    Node& heading = AnchoredChild(column, name, {0.5f, 1}, {kCardWidth, 90}, {0, -top});
    Label(AnchoredChild(heading, "Icon", {0, 0.5f}, {70, 70}, {10, 0}), icon, 56, kAccent, kIconFont,
          TextAnchor::MiddleCenter);
    Node& label = StretchedChild(heading, "Label");
    label.SetOffsetMin({100, 0});
    Label(label, text, 50, kAccent, kTitleFont, TextAnchor::MiddleLeft);
    // Position below the heading: its height of 90 plus a gap of 12.
    return top + 90 + 12;
}

// A small pill naming the licence at the card's top right, green for Creative Commons.
void LicenseBadge(Node& card, const std::string& license, bool creativeCommons) {
    Node& badge = AnchoredChild(card, "License Badge", {1, 1}, {250, 56}, {-30, -30});
    Rounded(badge, 28, creativeCommons ? kCcBadge : kOtherBadge);
    Label(StretchedChild(badge, "Text"), license, 28, Color::White(), kBoldFont, TextAnchor::MiddleCenter);
}

// A line that wraps and takes as many lines as its text needs (at least `height`); answers its height.
float WrappedLine(platform::Text& text, float top, float height, float rightInset) {
    text.SetWrap(true);
    const float needed = std::max(height, text.preferredHeight() + 4);
    text.node().SetOffsetMin({40, -top - needed});
    text.node().SetOffsetMax({-rightInset, -top});
    return needed;
}

// A line of text as high as its text needs at the player's text size (at least `height`, grown
// by that size), moved to `top`; answers its height.
float FlowLine(platform::Text& text, float top, float height) {
    const float needed = ui::GrownHeight(text, height);
    text.node().SetOffsetMin({40, -top - needed});
    return needed;
}

float PictureCard(Node& column, const PuzzleInfo& puzzle, float top) {
    Node& card = Card(column, "Picture " + puzzle.id, top, kPictureCardHeight);
    const ImageLicenseInfo info = puzzle.LicenseInfo.value_or(ImageLicenseInfo{});
    // A long title takes a second line rather than run under the licence badge; the card grows.
    auto& title = Line(card, "Title", 34, 60, puzzle.PellamoName(), 40, kText, kBoldFont, 300);
    const float y = 34 + WrappedLine(title, 34, 60, 300) + 10;
    LicenseBadge(card, info.License.empty() ? "?" : info.License, puzzle.IsCreativeCommons());
    // At a larger text size the lines grow, and wrap when they must; the card grows with them.
    auto& author =
        Line(card, "Author", y, 44, MyLang::Get("Image_Author") + " " + info.Author, 32, kMutedText, kBodyFont);
    const float licenseTop = y + FlowLine(author, y, 44) + 2;
    auto& license =
        Line(card, "License", licenseTop, 44, MyLang::Get("License") + " " + info.License, 32, kMutedText, kBodyFont);
    const float linkTop = licenseTop + FlowLine(license, licenseTop, 44) + 2;
    // A long link takes as many lines as it needs; the card grows with it.
    auto& link = Line(card, "Link", linkTop, 40, MyLang::Get("Link") + " " + info.Link, 28, kAccent, kBodyFont);
    const float height = linkTop + WrappedLine(link, linkTop, 40 * platform::TextScale::Factor(), 40) + 34;
    card.SetSizeDelta({kCardWidth, height});
    return top + height + kCardGap;
}

float PictureSections(Node& column, float top) {
    top = Heading(column, "Pictures Heading", MyLang::Get("Credits_Pictures"), kIconPictures, top);
    for (const PuzzleCategory& category : PuzzleLevels::categories()) {
        const auto& puzzles = PuzzleLevels::GetLevelByCategoryName(category.Name);
        // A category without puzzles would otherwise leave a label with nothing under it.
        if (puzzles.empty()) continue;
        Node& label = AnchoredChild(column, "Category " + category.Name, {0.5f, 1}, {kCardWidth - 40, 70}, {0, -top});
        Label(label, category.LocalizedName(), 40, kMutedText, kTitleFont, TextAnchor::MiddleLeft);
        // The label's height of 70 plus a gap of 6.
        top += 76;
        for (const PuzzleInfo& puzzle : puzzles) top = PictureCard(column, puzzle, top);
    }
    return top + 20;
}

float MusicSection(Node& column, float top) {
    // Music that needs no credit (its credits text is "*") gets no section.
    if (HideIfMusicNotCreativeCommons::ShouldHide()) return top;
    top = Heading(column, "Music Heading", MyLang::Get("Credits_Music"), kIconMusic, top);
    Node& card = Card(column, "Music Credits", top, 200);
    Node& text = StretchedChild(card, "Music Credits Text");
    text.SetOffsetMin({40, 30});
    text.SetOffsetMax({-40, -30});
    // The text is filled in right away because the card's height is measured from it below.
    auto& label = Label(text, SetCreditsText::CreditsText(), 32, kText, kBodyFont, TextAnchor::UpperLeft);
    label.SetWrap(true);
    text.AddComponent<SetCreditsText>();
    // The extra 64 covers the insets of 30 above and below plus a little slack: text 100 high
    // gives a card of 164, and short text stays at 120.
    const float height = std::max(120.0f, label.preferredHeight() + 64);
    card.SetSizeDelta({kCardWidth, height});
    return top + height + kCardGap + 20;
}

float FontSection(Node& column, float top) {
    top = Heading(column, "Fonts Heading", MyLang::Get("Credits_Fonts"), kIconFonts, top);
    for (const FontCredit& font : FontCredits()) {
        Node& card = Card(column, std::string("Font ") + font.family, top, 170);
        auto& family = Line(card, "Family", 30, 60, font.family, 40, kText, kBoldFont, 300);
        LicenseBadge(card, font.license, false);
        const float authorTop = 36 + FlowLine(family, 30, 60);
        auto& author = Line(card, "Author", authorTop, 44, font.author, 32, kMutedText, kBodyFont);
        const float height = authorTop + FlowLine(author, authorTop, 44) + 30;
        card.SetSizeDelta({kCardWidth, height});
        top += height + kCardGap;
    }
    return top;
}

} // namespace

Node& OpenCreditsPage(Node& canvas) {
    Node& page = StretchedChild(canvas, "Credits Page");
    page.AddComponent<platform::UiImage>().color = kBackground; // also keeps taps off the settings
    Node& column = ScrollColumn(page, kHeaderHeight);
    Node& intro = AnchoredChild(column, "Credits_Intro", {0.5f, 1}, {kCardWidth - 40, 130}, {0, -36});
    // The label starts empty and is given no key here; the node's name carries the token for
    // LocalizeText.
    Label(intro, "", 36, kMutedText, kBodyFont, TextAnchor::MiddleCenter).SetWrap(true);
    intro.AddComponent<LocalizeText>();
    // Starts below the intro: its offset of 36, its height of 130 and a gap of 20, so 186.
    float top = 36 + 130 + 20;
    top = PictureSections(column, top);
    top = MusicSection(column, top);
    top = FontSection(column, top);
    // Must come after the sections, since only now is the total height known; the 40 leaves room
    // under the last card.
    column.SetSizeDelta({kCardWidth + 40, top + 40});

    // The header button and the Back key share this closure. It holds a handle and tests it, so a
    // call after the page is gone does nothing.
    platform::Ref<Node> self = page;
    auto close = [self] {
        if (self) Node::Destroy(self.Get());
    };
    Header(page, "Credits_Title", close);
    page.AddComponent<BackKeyEvent>().backKeyEvent.emplace_back(close);
    return page;
}

} // namespace pellamo
