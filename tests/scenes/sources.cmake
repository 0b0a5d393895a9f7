# Tests in tests/scenes.
list(APPEND TEST_SOURCES
  tests/scenes/AboutCardTest.cpp
  tests/scenes/BoardInputSceneTest.cpp
  tests/scenes/BoardZoomSceneTest.cpp
  tests/scenes/CelebrationSceneTest.cpp
  tests/scenes/CreditPanelSceneTest.cpp
  tests/scenes/LocalizationTableTest.cpp
  tests/scenes/TextFitTest.cpp
  tests/scenes/MainMenuSceneTest.cpp
  tests/scenes/MessagePopupSceneTest.cpp
  tests/scenes/PieceShadowTest.cpp
  tests/scenes/PlaySceneTest.cpp
  tests/scenes/BoardRedrawTest.cpp
  tests/scenes/SettingsSceneTest.cpp
  tests/scenes/TableColorTest.cpp
  tests/scenes/TweenButtonsTest.cpp
)
