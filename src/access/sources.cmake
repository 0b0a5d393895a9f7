# Sources of src/access, listed explicitly.
list(APPEND GAME_SOURCES
  src/access/AccessibilitySettings.cpp
  src/access/AccessibilitySwitch.cpp
  src/access/KeyboardNavigator.cpp
  src/access/PressableControls.cpp
  src/access/TapToMove.cpp
  src/access/TapToMovePlacer.cpp
  src/access/TextScaleChooser.cpp
)
