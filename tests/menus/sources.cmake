# Tests in tests/menus.
list(APPEND TEST_SOURCES
  tests/menus/DifficultyChannelTest.cpp
  tests/menus/DifficultySceneTest.cpp
  tests/menus/PuzzlePreviewTest.cpp
)
