/*
 * Builds the nodes that celebrate a finished puzzle and hands each to the board through a field of
 * JigsawPuzzleControl. BuildStars also makes the fireworks and calls BuildFinishCard, and
 * BuildBalloons calls BuildCelebrationSkipArea, so a scene calls just those two and
 * BuildLargeButtons. Stars, fireworks, finish card, skip area and balloon panel are left inactive
 * once set up, while the large button panel stays active with its buttons in their closed pose.
 * Actions that run after a builder has returned hold platform::Ref handles and test them before
 * use.
 */
#include "scenes/PlayCelebration.h"

#include <string>
#include <vector>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePlayHelper.h"
#include "menus/PellamoMenuSprites.h"
#include "menus/UiPalette.h"
#include "menus/UiParts.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/ui/OpenCloseTween.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/TweenButtons.h"
#include "shell/Balloon.h"
#include "shell/BalloonGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/ClickAction.h"
#include "scenes/DailyBoardView.h"
#include "scenes/DialogParts.h"
#include "shell/FinishCard.h"
#include "shell/FireworkStart.h"
#include "shell/LocalizeText.h"
#include "shell/SceneLoader.h"
#include "shell/ShowHideLargeButtons.h"
#include "shell/Stars.h"

namespace pellamo::playscene {
namespace {

// The icons are characters drawn as text, so Glyph can give them a size and colour like any label.
constexpr const char* kStarGlyph = ui::kIconStar;
constexpr const char* kHomeGlyph = "\xEE\xA2\x8A"; // home
constexpr const char* kReplayGlyph = ui::kIconReplay;
constexpr const char* kNextGlyph = "\xEE\x97\x88"; // arrow forward
// Shared by the star's fill and the finish card's title, so both change together.
constexpr platform::Color kGold{1.0f, 0.8f, 0.16f, 1.0f};
constexpr platform::Color kStarRim{0.55f, 0.3f, 0.0f, 0.9f};

// Relies on AddLabel putting a Text on the node: the colour is set through that pointer without a
// test.
platform::Node& Glyph(platform::Node& parent, const std::string& name, const char* glyph, int size,
                      platform::Color color, platform::Vector2 offset = {}) {
    platform::Node& node = StretchedChild(parent, name);
    node.SetAnchoredPosition(offset);
    AddLabel(node, glyph, size);
    node.GetComponent<platform::Text>()->color = color;
    return node;
}

// One star: a dark rim glyph under a gold glyph with a pale highlight, popping in with a spin.
platform::Node& Star(platform::Node& row, int index, float size) {
    platform::Node& star = CentredChild(row, "Star " + std::to_string(index), {size, size});
    // Later children draw over earlier ones, so the order is rim, fill, shine. For size 220 the
    // rim is 238 and sits 6 lower, which leaves a dark edge that is thicker below; the shine is
    // 110, moved 22 left and 22 up.
    const int font = static_cast<int>(size);
    Glyph(star, "Rim", kStarGlyph, font + 18, kStarRim, {0, -6});
    Glyph(star, "Fill", kStarGlyph, font, kGold);
    Glyph(star, "Shine", kStarGlyph, font / 2, {1.0f, 0.95f, 0.7f, 0.55f}, {-size * 0.1f, size * 0.1f});
    auto& tween = star.AddComponent<platform::OpenCloseTween>();
    tween.channels.rotation = true;
    tween.closedPose.scale = {0.0f, 0.0f, 1.0f};
    tween.closedPose.rotation = -40.0f;
    tween.openPose.scale = {1.0f, 1.0f, 1.0f};
    tween.openDuration = 0.45f;
    tween.openEase = platform::TweenEase::BackOut;
    tween.notify = platform::TweenNotify::None;
    // Comes after the poses are set, so the star starts closed, at zero scale and turned by -40.
    tween.SetState(false);
    return star;
}

// Sets only the place and the colours. The caller chooses count, speed and lifetime, and must
// switch the node off itself if the burst is to wait.
platform::ParticleEmitter& Burst(platform::Node& parent, const std::string& name, platform::Vector2 pos,
                                 std::vector<platform::Color> colors) {
    platform::Node& node = CentredChild(parent, name, {10, 10}, pos);
    auto& burst = node.AddComponent<platform::ParticleEmitter>();
    burst.colors = std::move(colors);
    return burst;
}

// Three firework bursts around the stars, one after another, each with its bang.
platform::Node& Fireworks(platform::Node& boardNode) {
    // Same size and centre as the stars row in BuildStars, so the shot positions below are offsets
    // from the middle of the stars. Move both together.
    platform::Node& row = CentredChild(boardNode, "Fireworks", {PlaySceneLayout::kBoardSize, 320},
                                       {0, PlaySceneLayout::kBoardSize * 0.26f});
    struct Shot {
        platform::Vector2 pos;
        float delay;
        std::vector<platform::Color> colors;
    };
    // The delays step by 0.4, which keeps the three bursts apart.
    const std::vector<Shot> shots = {
        {{-290, 40}, 0.6f, {{1, 0.84f, 0.2f, 1}, {1, 0.5f, 0.15f, 1}, {1, 1, 0.85f, 1}}},
        {{300, 90}, 1.0f, {{0.35f, 0.85f, 1, 1}, {0.75f, 0.5f, 1, 1}, {1, 1, 1, 1}}},
        {{0, 150}, 1.4f, {{1, 0.4f, 0.6f, 1}, {0.5f, 1, 0.55f, 1}, {1, 0.9f, 0.3f, 1}}},
    };
    int i = 0;
    for (const Shot& shot : shots) {
        const std::string name = "Firework " + std::to_string(++i);
        platform::Node& holder = StretchedChild(row, name);
        // The starter sits on the holder and the emitter on a child, because a component on the
        // switched-off burst node could not be the one to wait and enable it.
        auto& start = holder.AddComponent<FireworkStart>();
        start.Delay = shot.delay;
        auto& burst = Burst(holder, "Burst", shot.pos, shot.colors);
        burst.burstCount = 70;
        burst.speed = {180.0f, 620.0f};
        burst.lifetime = {0.8f, 1.5f};
        burst.gravity = -260.0f;
        burst.drag = 1.6f;
        burst.startSize = {12.0f, 24.0f};
        burst.node().SetActive(false);
        start.ObjectToEnable = &burst.node();
    }
    // The whole row is off as well; Stars receives it through its fireworks field.
    row.SetActive(false);
    return row;
}

} // namespace

void BuildStars(platform::Node& boardNode, JigsawPuzzleControl& board) {
    platform::Node& row =
        CentredChild(boardNode, "Stars", {PlaySceneLayout::kBoardSize, 320}, {0, PlaySceneLayout::kBoardSize * 0.26f});
    auto& stars = row.AddComponent<Stars>();
    stars.delay = 0.4f;
    // The order matters: arrangeStars places by index and lifts index 1 as the middle one. At 220
    // wide and 250 apart, neighbours leave a gap of 30.
    stars.stars = {&Star(row, 1, 220), &Star(row, 2, 220), &Star(row, 3, 220)};
    // The stars earned stand centred whatever their number, the middle one of three a little higher.
    std::vector<platform::Ref<platform::Node>> line = stars.stars;
    // Positions the whole list, centring the first `count` stars on x 0. With 3 they stand at
    // -250, 0 and 250; with 2 at -125 and 125, and the unused third goes to 375; with 1 the first
    // stands at 0. It does not hide the unused ones. The list is captured by copy, so later
    // changes to stars.stars do not reach it.
    stars.arrangeStars = [line](int count) {
        for (int i = 0; i < static_cast<int>(line.size()); ++i) {
            if (!line[i]) continue;
            const float offset = static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f;
            const float lift = count == 3 && i == 1 ? 24.0f : 0.0f;
            line[i]->SetAnchoredPosition({offset * 250.0f, lift});
        }
    };
    platform::Node& fireworks = Fireworks(boardNode);
    // Takes over the row's index and so pushes the row one place up: with the row at 9 and the
    // fireworks at 10, they end as fireworks 9, row 10.
    fireworks.SetSiblingIndex(row.GetSiblingIndex()); // the bursts go off behind the stars
    stars.fireworks = &fireworks;
    stars.HideStars();
    row.SetActive(false);
    board.stars = &row;
    // Built last, so the card is drawn over the stars and the fireworks.
    BuildFinishCard(boardNode, board);
}

namespace {

// A large round button on its own holder: the holder flies in (the panel's tween), the button
// inside sinks when pressed (its tween button).
platform::OpenCloseTween& LargeButton(platform::Node& row, const std::string& name, const std::string& token,
                                      const char* glyph, platform::Color color, float x, float size,
                                      std::function<void()> action) {
    platform::Node& holder = CentredChild(row, name, {size, size}, {x, 0});
    // The button's word under it, in the player's language, so the icons need no guessing.
    platform::Node& word = CentredChild(holder, token, {300, 64}, {0, -size / 2 - 46});
    // The text starts empty and the node bears the token as its name; LocalizeText is given no
    // other key here. The word's box begins 14 below the button's edge for either size: at 200 its
    // centre is at -146 and its top at -114, with the edge at -100.
    AddLabel(word, "", 40);
    word.GetComponent<platform::Text>()->SetWrap(false);
    word.AddComponent<LocalizeText>();
    // Made before the button, so it lies behind it. It belongs to the holder, as the word does, so
    // both fly in with the button but stay put when it sinks.
    platform::Node& shadow = CentredChild(holder, "Shadow", {size, size}, {0, -10});
    auto& shade = shadow.AddComponent<platform::UiImage>();
    shade.sprite = PellamoMenuSprites::RoundedRect(120);
    shade.color = {0, 0, 0, 0.3f};
    shade.raycastTarget = false;
    platform::Node& button = StretchedChild(holder, "Button");
    auto& face = button.AddComponent<platform::UiImage>();
    face.sprite = PellamoMenuSprites::RoundedRect(120);
    face.color = color;
    // Lightens all but the outer 12 units on each side, which leaves a rim in the plain colour.
    platform::Node& ring = CentredChild(button, "Ring", {size - 24, size - 24});
    auto& ringImage = ring.AddComponent<platform::UiImage>();
    ringImage.sprite = PellamoMenuSprites::RoundedRect(120);
    ringImage.color = {1, 1, 1, 0.16f};
    ringImage.raycastTarget = false;
    Glyph(button, "Icon", glyph, static_cast<int>(size * 0.55f), platform::Color::White());
    MakeTweenButton(button, std::move(action));
    auto& fly = holder.AddComponent<platform::OpenCloseTween>();
    fly.channels.position = true;
    fly.closedPose.scale = {0.0f, 0.0f, 1.0f};
    // The tween drives the position, so both poses must repeat x; without it each button would end
    // in the middle of the row.
    fly.closedPose.position = {x, -160.0f};
    fly.openPose.position = {x, 0.0f};
    fly.openDuration = 0.4f;
    fly.closeDuration = 0.25f;
    fly.openEase = platform::TweenEase::BackOut;
    fly.closeEase = platform::TweenEase::BackIn;
    fly.notify = platform::TweenNotify::None;
    fly.SetState(false);
    return fly;
}

} // namespace

platform::Node& BuildLargeButtons(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::Node& panel = StretchedChild(canvas, "Large Button Panel");
    platform::Node& row = CentredChild(panel, "Row", {900, 300});
    platform::Ref<JigsawPuzzlePlayHelper> helper(&panel.AddComponent<JigsawPuzzlePlayHelper>());
    // The finished board leads on only when the player asks: its scene loader is switched off, so
    // the completion does not leave by itself, and the menu button uses it.
    auto& loader = board.node().AddComponent<SceneLoader>();
    loader.scene = Scenes::MainMenu;
    loader.SetEnabled(false);
    // The loader lives on the board's node, not under this panel, so the menu action does nothing
    // once the board is gone.
    platform::Ref<SceneLoader> boardLoader(&loader);
    auto& buttons = panel.AddComponent<ShowHideLargeButtons>();
    // The buttons span -400 to 420 inside the 900 wide row. Their centres are 300 apart, as wide
    // as a word's box, so the boxes just meet; moving the buttons closer would make them overlap.
    buttons.StartAnimations = {
        &LargeButton(row, "Menu Button", "Finish_Menu", kHomeGlyph, {0.2f, 0.55f, 0.95f, 1}, -300, 200,
                     [boardLoader] {
                         if (boardLoader) boardLoader->LoadScene();
                     }),
        &LargeButton(row, "Replay Button", "Finish_Replay", kReplayGlyph, {1.0f, 0.6f, 0.15f, 1}, 0, 200,
                     [helper] {
                         if (helper) helper->RePlayCurrentPuzzle();
                     }),
        &LargeButton(row, "Next Button", "Finish_Next", kNextGlyph, {0.25f, 0.78f, 0.35f, 1}, 300, 240,
                     [helper] {
                         if (helper) helper->PlayNextPuzzle(true);
                     }),
    };
    board.largeButtonPanel = &panel;
    return panel;
}

namespace {

// `y` is measured from the card's centre. Wrapping is off, so a long text stays on one line even
// if it is wider than the box.
platform::Text& CardLine(platform::Node& card, const std::string& name, float y, int fontSize, const char* font,
                         platform::Color color) {
    platform::Node& line = CentredChild(card, name, {760, static_cast<float>(fontSize) + 24}, {0, y});
    platform::Text& text = ui::Label(line, "", fontSize, color, font);
    text.SetWrap(false);
    return text;
}

} // namespace

void BuildFinishCard(platform::Node& boardNode, JigsawPuzzleControl& board) {
    platform::Node& node = CentredChild(boardNode, "Finish Card", {820, 380}, {0, -PlaySceneLayout::kBoardSize * 0.1f});
    auto& panel = node.AddComponent<platform::UiImage>();
    panel.sprite = PellamoMenuSprites::RoundedRect(48);
    panel.color = {0.05f, 0.1f, 0.16f, 0.82f};
    panel.raycastTarget = false;
    auto& card = node.AddComponent<FinishCard>();
    // Each box is its font size plus 24 high, and the lines are spaced to clear each other: the
    // title covers 60 to 160, the size -25 to 45, the time -105 to -35 and the best -172 to -108.
    // The card ends at -190, so a larger font or another line needs a taller card.
    card.title = &CardLine(node, "Title", 110, 76, ui::kTitleFont, kGold);
    card.size = &CardLine(node, "Size", 10, 46, ui::kBodyFont, platform::Color::White());
    card.time = &CardLine(node, "Time", -70, 46, ui::kBodyFont, platform::Color::White());
    card.best = &CardLine(node, "Best", -140, 40, ui::kBodyFont, {1.0f, 0.9f, 0.6f, 1.0f});
    platform::Ref<platform::Node> self(&node);
    platform::Node& leaderboard = dialog::PillButton(node, "Leaderboard Button", "Daily_Leaderboard", {0.5f, 0},
                                                     {420, 100}, {0, -70}, dialog::kBlue, [self] {
                                                         if (self) OpenDailyBoardFrom(*self);
                                                     });
    // The card lies on the zoomed board, where a sliced image shows its seams: one whole pill.
    if (auto* face = leaderboard.GetComponent<platform::UiImage>()) face->type = platform::UiImage::Type::Simple;
    // Switched off apart from the card, so showing the card does not bring the button with it;
    // FinishCard holds the reference.
    leaderboard.SetActive(false);
    card.leaderboardButton = &leaderboard;
    node.SetActive(false);
    board.finishCard = &card;
}

void BuildCelebrationSkipArea(platform::Node& canvas, JigsawPuzzleControl& board) {
    platform::Node& area = StretchedChild(canvas, "Celebration Skip Area");
    area.AddComponent<platform::Graphic>().raycastTarget = true; // takes the tap, draws nothing
    area.AddComponent<platform::Button>();
    // The answer of SkipCelebration is not needed here, whereas the back key in BuildTopBar uses
    // it to decide whether to leave the scene.
    area.AddComponent<ClickAction>().action = [target = platform::Ref<JigsawPuzzleControl>(&board)] {
        if (target) target->SkipCelebration();
    };
    // BuildPlayScene adds this area after the top bar, the docks and the large buttons, so while
    // active it lies over them and takes their taps. It must be off outside the celebration.
    area.SetActive(false);
    board.celebrationSkipArea = &area;
}

void BuildBalloons(platform::Node& canvas, JigsawPuzzleControl& board) {
    // Under the balloons, so a balloon takes its own tap and anything else skips.
    BuildCelebrationSkipArea(canvas, board);
    platform::Node& panel = StretchedChild(canvas, "Balloon Panel");
    auto& generator = panel.AddComponent<BalloonGenerator>();
    generator.sound = "Sounds/BalloonsStart";
    // Our surface is about two thousand units tall: this pace crosses it in 6 to 12 s.
    generator.balloonSpeed = {170.0f, 330.0f};
    // Makes one balloon under the given parent at each call. It captures nothing, so it can run
    // long after this builder has returned.
    generator.balloonTemplate = [](platform::Node& parent, const platform::Sprite& picture) -> Balloon& {
        // One factor for both axes keeps the picture's proportions: 200 by 300 becomes 170 by 255
        // at the least and about 240 by 360 at the most.
        const float scale = platform::Random::Range(0.85f, 1.2f);
        const platform::Vector2 size{picture.size().x * scale, picture.size().y * scale};
        platform::Node& node = CentredChild(parent, "Balloon", size);
        // The node's position now marks the bottom middle of the picture, so balloons of different
        // heights line up by their lower edge.
        node.SetPivot({0.5f, 0.0f});
        auto& image = node.AddComponent<platform::UiImage>();
        image.sprite = picture;
        image.alphaHitTestMinimumThreshold = 0.1f; // the string and the corners do not pop it
        auto& burst =
            Burst(node, "Pop", {0, 0}, {{1, 1, 1, 1}, {1, 0.9f, 0.4f, 1}, {1, 0.55f, 0.7f, 1}, {0.55f, 0.85f, 1, 1}});
        // Equal anchors pin the pop to a point 60% up the balloon whatever its scale: 180 above
        // the lower edge of one 300 tall.
        burst.node().SetAnchorMin({0.5f, 0.6f});
        burst.node().SetAnchorMax({0.5f, 0.6f});
        burst.burstCount = 22;
        burst.speed = {160.0f, 480.0f};
        burst.lifetime = {0.3f, 0.65f};
        burst.gravity = -500.0f;
        burst.drag = 2.5f;
        // Off until needed; Balloon gets the node as its pop particle.
        burst.node().SetActive(false);
        auto& balloon = node.AddComponent<Balloon>();
        balloon.balloonPopParticle = &burst.node();
        balloon.popSounds = {"Sounds/BalloonPop", "Sounds/BalloonPop2", "Sounds/BalloonPop3"};
        return balloon;
    };
    panel.SetActive(false);
    // The board gets the panel's node here, not the BalloonGenerator component, just as
    // board.stars is the row's node.
    board.balloonGenerator = &panel;
}

} // namespace pellamo::playscene
