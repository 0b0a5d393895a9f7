# Tests in tests/scenes.
list(APPEND TEST_SOURCES
  tests/scenes/MainMenuSceneTest.cpp
  tests/scenes/PieceShadowTest.cpp
  tests/scenes/PlaySceneTest.cpp
)
