# Sources of src/scenes, listed explicitly.
list(APPEND GAME_SOURCES
  src/scenes/BoardButtonNames.cpp
  src/scenes/DifficultyScene.cpp
  src/scenes/DifficultySceneLayout.cpp
  src/scenes/LanguageDropdown.cpp
  src/scenes/MainMenuScene.cpp
  src/scenes/MessagePopup.cpp
  src/scenes/MusicAndSounds.cpp
  src/scenes/ClickAction.cpp
  src/scenes/PlayCelebration.cpp
  src/scenes/CreditsPage.cpp
  src/scenes/DocumentPage.cpp
  src/scenes/AboutCard.cpp
  src/scenes/PlayScene.cpp
  src/scenes/PlaySceneLayout.cpp
  src/scenes/PlaySceneParts.cpp
  src/scenes/SceneRegistry.cpp
  src/scenes/ScreenFrame.cpp
  src/scenes/SettingsColumnsLayout.cpp
  src/scenes/SettingsScene.cpp
  src/scenes/SettingsSwitchLook.cpp
  src/scenes/SettingsWidgets.cpp
  src/scenes/TweenButtons.cpp
  src/scenes/DialogParts.cpp
  src/scenes/ServiceDialogs.cpp
  src/scenes/RatingDialogs.cpp
)
