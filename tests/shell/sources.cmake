# Tests in tests/shell.
list(APPEND TEST_SOURCES
  tests/shell/AnimatedControlsTest.cpp
  tests/shell/BackKeyTest.cpp
  tests/shell/ButtonNameTagTest.cpp
  tests/shell/CelebrationTest.cpp
  tests/shell/LocalizationTest.cpp
  tests/shell/MyPopupTest.cpp
  tests/shell/MyTweenButtonTest.cpp
  tests/shell/MyMusicTest.cpp
  tests/shell/PersistentSceneObjectTest.cpp
  tests/shell/SceneFlowTest.cpp
  tests/shell/SoundsTest.cpp
  tests/shell/ScreenAdaptationTest.cpp
  tests/shell/ShellUiTest.cpp
)
