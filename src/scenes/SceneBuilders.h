#pragma once
// The builders of the game's scenes, one per file; each creates its scene's element tree in code.

#include "platform/ui/Color.h"

namespace platform {
class Scene;
class Node;
} // namespace platform

namespace pellamo {

/// The main menu: the puzzle catalogue, and Back twice leaves the app.
void BuildMainMenuScene(platform::Scene& scene);
/// The difficulty selection.
void BuildDifficultyScene(platform::Scene& scene);
/// The puzzle board.
void BuildPlayScene(platform::Scene& scene);
/// The settings screen.
void BuildSettingsScene(platform::Scene& scene);

/// A root canvas scaled from a 1080 × 1920 reference, with the ResizeEvent, the registered main
/// UI root and a full-screen "Background" of `background`. Answers the canvas node.
platform::Node& BuildCanvas(platform::Scene& scene, platform::Color background);

/// The frame the board's scenes start from: a root canvas scaled from a 1080 × 1920 reference, with
/// the ResizeEvent and the registered main UI root, a full-screen background and a label with
/// `title` near the top. Answers the canvas node.
platform::Node& BuildScreenFrame(platform::Scene& scene, const char* title);

} // namespace pellamo
