/*
 * Picks the next category to promote and builds the node trees that advertise it, as a bottom
 * banner or a full-screen card. A creative from NextHouseAdCreative goes into one of the two
 * builders, which make an overlay root, lay out the parts in design units times a scale `u` and
 * return the root. Captions go through AdText, whose LocalizeHouseAdText component writes them,
 * and clicks reach the caller's functions through HouseAdTap. The turn counter is the state kept
 * between calls.
 */
#include "services/HouseAdViews.h"

#include <algorithm>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "menus/PellamoMenuSprites.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/io/Resources.h"
#include "platform/render/ImageIO.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiImage.h"
#include "services/HouseAdTap.h"
#include "services/LocalizeHouseAdText.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {
using platform::Color;
using platform::Node;
using platform::Vector2;

using ui::kGreen;
using ui::kInk;
constexpr Color kCard = ui::kCream;
constexpr Color kMuted = ui::kMutedText;
constexpr Color kBlue = ui::kAccent;
constexpr int kBannerOrder = 150;       // above the scene, under the toast
constexpr int kInterstitialOrder = 180; // above the banner, under the toast

int& CreativeIndex() {
    static platform::ProcessLocal<int> index;
    return *index;
}

// Window pixels per design unit: the shorter screen side against a phone's 1080.
float Unit() {
    // Gives 1 at 1920 by 1080 and about 0.67 at 1280 by 720; a shorter side of 200 would give 0.19
    // and is raised to 0.3.
    return std::max(0.3f, std::min(platform::Screen::width(), platform::Screen::height()) / 1080.0f);
}

using ui::AnchoredChild;
using ui::StretchedChild;

// Ad views scale with the screen, so their radii and font sizes come in design units times `u`:
// a radius keeps at least 2 pixels and a font at least 8.
platform::UiImage& Rounded(Node& node, float radius, Color color, bool hits) {
    return ui::Rounded(node, std::max(2, static_cast<int>(radius)), color, hits);
}

platform::Text& Label(Node& node, const std::string& text, float size, Color color, const char* font,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    platform::Text& label = ui::Label(node, text, std::max(8, static_cast<int>(size)), color, font, alignment);
    label.SetWrap(true);
    return label;
}

// The category's picture, decoded at up to `side` pixels with rounded corners; null when missing.
std::shared_ptr<platform::Texture> Picture(const std::string& path, int side, float cornerShare) {
    // Missing bytes and an empty decoded image both end in null, which the builders show as a
    // plain blue square.
    auto bytes = platform::Resources::LoadBytes(path);
    if (!bytes) return nullptr;
    platform::Image image = platform::ImageIO::Decode(*bytes, path);
    if (image.Empty()) return nullptr;
    // Only shrinks: with `side` 256 a 1024 pixel picture becomes 256 by 256, while a 200 pixel one
    // keeps its size.
    if (image.Width() > side) image = platform::ImageIO::Resize(image, side, side);
    // Rounding follows the resize because the radius is a share of the final width: 256 * 0.12 is
    // about 31 pixels.
    PellamoMenuSprites::RoundCorners(image, static_cast<float>(image.Width()) * cornerShare);
    return platform::UiContext::CreateTexture(image);
}

Node& OverlayRoot(const std::string& name, int order) {
    Node& root = Node::CreateRoot(name);
    // The screen size is read once, when the root is built.
    root.SetSizeDelta({static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())});
    root.DontDestroyOnLoad();
    root.AddComponent<platform::Canvas>().sortingOrder = order;
    return root;
}

// A label of `token` (naming `category` for its "{0}") that follows the language.
platform::Text& AdText(Node& node, const char* token, const std::string& category, float size, Color color,
                       const char* font, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    // The label starts empty and the localizer fills it. The category is set before the key, so a
    // text written from the key finds its name in place.
    platform::Text& label = Label(node, "", size, color, font, alignment);
    auto& localize = node.AddComponent<LocalizeHouseAdText>();
    localize.categoryName = category;
    localize.SetKey(token);
    return label;
}

void AdTag(Node& parent, float u, Vector2 anchor, Vector2 pos) {
    Node& tag = AnchoredChild(parent, "Ad Tag", anchor, {84 * u, 44 * u}, pos);
    Rounded(tag, 12 * u, {0.96f, 0.76f, 0.2f, 1.0f}, false);
    AdText(StretchedChild(tag, "Text"), "HouseAd_Tag", "", 26 * u, kInk, ui::kBoldFont);
}

// A category an advert may promote: one that ships, with puzzles and its own picture (never the
// player's photos, which are no new puzzles and may have no picture at all).
bool Advertisable(const PuzzleCategory& category) {
    return category.Name != OwnPhotoLibrary::kCategoryName &&
           !PuzzleLevels::GetLevelByCategoryName(category.Name).empty() &&
           platform::Resources::Exists(category.GetImageResPath());
}
} // namespace

std::string HouseAdCaption(const char* token, const std::string& name) {
    return MyLang::Fill(MyLang::Get(token), "{0}", name);
}

// The counter moves on for skipped categories too, so the next call resumes just after the one
// returned. With three categories, the second not advertisable, calls starting at 0 give the
// first, the third, then the first again. An empty catalogue never enters the loop, so the modulo
// cannot divide by zero.
HouseAdCreative NextHouseAdCreative() {
    const auto& categories = PuzzleLevels::categories();
    for (size_t tries = 0; tries < categories.size(); ++tries) {
        const PuzzleCategory& category = categories[static_cast<size_t>(CreativeIndex()++) % categories.size()];
        // The localised name is a snapshot in the current language; the labels look the name up
        // again from the category name.
        if (Advertisable(category)) return {category.Name, category.LocalizedName(), category.GetImageResPath()};
    }
    // One full round found nothing to promote; callers recognise this by the empty category name.
    return {};
}

platform::Node& BuildHouseBanner(const HouseAdCreative& creative, float heightPx, std::function<void()> onTap) {
    // The banner is designed 150 units high and scales by its own height, not by Unit(): 300
    // pixels give `u` = 2.
    const float u = heightPx / 150.0f;
    Node& root = OverlayRoot("House Banner", kBannerOrder);
    Node& strip = root.AddChild("Banner");
    strip.SetAnchorMin({0, 0});
    strip.SetAnchorMax({1, 0});
    strip.SetPivot({0.5f, 0});
    // With the anchors spanning the parent's width, a width delta of 0 means full width.
    strip.SetSizeDelta({0, heightPx});
    strip.AddComponent<platform::UiImage>().color = kCard;
    // The strip holds the banner's one click handler. The picture and the play button are set not
    // to take hits, so the whole banner acts as a single button.
    strip.AddComponent<HouseAdTap>().action = std::move(onTap);
    Node& line = AnchoredChild(strip, "Top Line", {0.5f, 1}, {0, 4 * u});
    line.SetAnchorMin({0, 1});
    line.SetAnchorMax({1, 1});
    line.AddComponent<platform::UiImage>().color = {0.16f, 0.22f, 0.4f, 0.15f};
    const float side = heightPx - 24 * u;
    Node& picture = AnchoredChild(strip, "Picture", {0, 0.5f}, {side, side}, {16 * u, 0});
    auto& raw = picture.AddComponent<platform::RawImage>();
    raw.texture = Picture(creative.imagePath, 256, 0.12f);
    raw.color = raw.texture ? Color::White() : kBlue;
    raw.raycastTarget = false;
    Node& caption = StretchedChild(strip, "Caption");
    // At 150 pixels high the picture is 126 wide, so the caption starts at 166; the 250 kept free
    // on the right hold the 210 wide play button and its 24 margin.
    caption.SetOffsetMin({side + 40 * u, 10 * u});
    caption.SetOffsetMax({-250 * u, -10 * u});
    AdText(caption, "HouseAd_Banner", creative.categoryName, 40 * u, kInk, ui::kBoldFont,
           platform::TextAnchor::MiddleLeft);
    Node& play = AnchoredChild(strip, "Play", {1, 0.5f}, {210 * u, 90 * u}, {-24 * u, 0});
    Rounded(play, 45 * u, kGreen, false);
    AdText(StretchedChild(play, "Text"), "HouseAd_Play", "", 40 * u, Color::White(), ui::kBoldFont);
    AdTag(strip, u * 0.8f, {1, 1}, {-8 * u, -8 * u});
    return root;
}

platform::Node& BuildHouseInterstitial(const HouseAdCreative& creative, std::function<void()> onPlay,
                                       std::function<void()> onClose) {
    const float u = Unit();
    // A square screen counts as portrait.
    const bool landscape = platform::Screen::width() > platform::Screen::height();
    Node& root = OverlayRoot("House Interstitial", kInterstitialOrder);
    Node& dim = StretchedChild(root, "Dim");
    dim.AddComponent<platform::UiImage>().color = {0.06f, 0.08f, 0.14f, 0.92f}; // takes every tap
    const Vector2 cardSize = landscape ? Vector2{1500 * u, 900 * u} : Vector2{940 * u, 1480 * u};
    Node& card = AnchoredChild(dim, "Card", {0.5f, 0.5f}, cardSize);
    // The card takes hits but has no handler, so tapping it beside its controls neither plays nor
    // closes.
    Rounded(card, 48 * u, kCard, true);
    const float pictureSide = landscape ? 760 * u : 780 * u;
    Node& picture = landscape ? AnchoredChild(card, "Picture", {0, 0.5f}, {pictureSide, pictureSide}, {60 * u, 0})
                              : AnchoredChild(card, "Picture", {0.5f, 1}, {pictureSide, pictureSide}, {0, -90 * u});
    auto& raw = picture.AddComponent<platform::RawImage>();
    raw.texture = Picture(creative.imagePath, 640, 0.06f);
    raw.color = raw.texture ? Color::White() : kBlue;
    // `onPlay` is copied here because the play button needs it too; the move further down must
    // stay the last use.
    picture.AddComponent<HouseAdTap>().action = onPlay;
    Node& texts = StretchedChild(card, "Texts");
    if (landscape) {
        // In landscape the texts stand right of the picture: 1500 - (760 + 110) - 60 leaves 570
        // units of width. The bottom inset of 220 clears the play button, which ends at 70 + 130 =
        // 200.
        texts.SetOffsetMin({pictureSide + 110 * u, 220 * u});
        texts.SetOffsetMax({-60 * u, -110 * u});
    } else {
        texts.SetOffsetMin({60 * u, 250 * u});
        // In portrait they stand below the picture: 1480 - (780 + 120) - 250 leaves 330 units of
        // height.
        texts.SetOffsetMax({-60 * u, -(pictureSide + 120 * u)});
    }
    Node& title = StretchedChild(texts, "Title");
    // Title and body share the area at 45% of its height, the title above; change both anchors
    // together.
    title.SetAnchorMin({0, 0.45f});
    AdText(title, "HouseAd_Title", creative.categoryName, 60 * u, kInk, ui::kBoldFont);
    Node& body = StretchedChild(texts, "Body");
    body.SetAnchorMax({1, 0.45f});
    AdText(body, "HouseAd_Text", "", 40 * u, kMuted, ui::kBodyFont);
    // Centres the button in the space right of the picture: (760 + 110) / 1500 = 0.58, and halfway
    // from there to 1 is 0.79. The scale cancels out.
    const Vector2 playAnchor =
        landscape ? Vector2{1.0f - (1.0f - (pictureSide + 110 * u) / cardSize.x) / 2.0f, 0} : Vector2{0.5f, 0};
    Node& play = AnchoredChild(card, "Play", playAnchor, {440 * u, 130 * u}, {0, 70 * u});
    // A bottom-centre pivot makes the 70 units the gap under the button and centres it on the
    // anchor.
    play.SetPivot({0.5f, 0});
    Rounded(play, 65 * u, kGreen, true);
    AdText(StretchedChild(play, "Text"), "HouseAd_Play", "", 52 * u, Color::White(), ui::kBoldFont);
    play.AddComponent<HouseAdTap>().action = std::move(onPlay);
    Node& close = AnchoredChild(card, "Close", {1, 1}, {100 * u, 100 * u}, {-20 * u, -20 * u});
    Rounded(close, 50 * u, {0.16f, 0.22f, 0.30f, 0.75f}, true);
    // An icon glyph needs no translation, so it is a plain Label without the localizer.
    Label(StretchedChild(close, "Icon"), ui::kIconClose, 64 * u, Color::White(), ui::kIconFont);
    close.AddComponent<HouseAdTap>().action = std::move(onClose);
    AdTag(card, u, {0, 1}, {24 * u, -24 * u});
    return root;
}

} // namespace pellamo
