# Sources of src/menus, listed explicitly.
list(APPEND GAME_SOURCES
  src/menus/PellamoMenuControl.cpp
  src/menus/PellamoMenuItem.cpp
  src/menus/PellamoMenuLargeButton.cpp
  src/menus/PellamoMenuLayoutAdjust.cpp
  src/menus/PellamoMenuScreenLayout.cpp
  src/menus/PellamoMenuSprites.cpp
  src/menus/PellamoMenuTextureCache.cpp
)
