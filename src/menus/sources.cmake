# Sources of src/menus, listed explicitly.
list(APPEND GAME_SOURCES
  src/menus/UiParts.cpp
  src/menus/CoopFlow.cpp
  src/menus/RoomCodeEntry.cpp
  src/menus/AddPhotoTile.cpp
  src/menus/DeleteOwnPhotoButton.cpp
  src/menus/MyContinueButton.cpp
  src/menus/OwnPhotoImporter.cpp
  src/menus/PellamoDifficultyPanel.cpp
  src/menus/PellamoDifficultySelector.cpp
  src/menus/PellamoPuzzleGridLoader.cpp
  src/menus/PellamoPuzzleImageLoader.cpp
  src/menus/PellamoPuzzleViewLayoutAdjust.cpp
  src/menus/SelectDifficultyDialogControl.cpp
  src/menus/PellamoMenuControl.cpp
  src/menus/PellamoMenuItem.cpp
  src/menus/PellamoMenuLargeButton.cpp
  src/menus/PellamoMenuLayoutAdjust.cpp
  src/menus/PellamoMenuScreenLayout.cpp
  src/menus/PellamoMenuSprites.cpp
  src/menus/PellamoMenuTextureCache.cpp
)
