# Tests in tests/menus.
list(APPEND TEST_SOURCES
  tests/menus/DifficultyChannelTest.cpp
  tests/menus/DifficultySceneTest.cpp
  tests/menus/DailyTileTest.cpp
  tests/menus/PuzzlePreviewTest.cpp
  tests/menus/PellamoMenuControlTest.cpp
  tests/menus/PellamoMenuItemTest.cpp
  tests/menus/MenuTextsTest.cpp
  tests/menus/MenuLayoutTest.cpp
  tests/menus/MenuRedrawTest.cpp
  tests/menus/OwnPhotoImportTest.cpp
)
