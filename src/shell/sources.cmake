# Sources of src/shell, listed explicitly.
list(APPEND GAME_SOURCES
  src/shell/AdNotifications.cpp
  src/shell/AspectBlend.cpp
  src/shell/AspectResizer.cpp
  src/shell/AspectScaleMove.cpp
  src/shell/AspectScaler.cpp
  src/shell/AspectScaler_iPad.cpp
  src/shell/AutoScrollRectLayoutUpdater.cpp
  src/shell/BackKey.cpp
  src/shell/BackKeyEvent.cpp
  src/shell/GameInfo.cpp
  src/shell/LoadScenes.cpp
  src/shell/MainUiRoot.cpp
  src/shell/LocalizeText.cpp
  src/shell/MyLang.cpp
  src/shell/MyUtils.cpp
  src/shell/NativeShowToast.cpp
  src/shell/PersistentSceneObject.cpp
  src/shell/QuitOnDoubleBackKey.cpp
  src/shell/SceneLoader.cpp
  src/shell/SquareImageFitter.cpp
  src/shell/TextTruncator.cpp
  src/shell/Transition.cpp
  src/shell/UnsafeAreaSpace.cpp
)
