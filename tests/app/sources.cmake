# Tests in tests/app.
list(APPEND TEST_SOURCES
  tests/app/CommandLineTest.cpp
  tests/app/ControlChannelTest.cpp
  tests/app/GameExeTest.cpp
  tests/app/SyncExeTest.cpp
  tests/app/OnlineServicesExeTest.cpp
  tests/app/KillTest.cpp
  tests/app/OwnPhotoExeTest.cpp
  tests/app/PlayOptionsExeTest.cpp
  tests/app/PlaySolveTest.cpp
  tests/app/BigBoardSolveTest.cpp
  tests/app/PlayerRoadExeTest.cpp
  tests/app/CoopExeTest.cpp
  tests/app/DailyExeTest.cpp
  tests/app/FinishExeTest.cpp
  tests/app/SaveRestoreExeTest.cpp
  tests/app/SettingsExeTest.cpp
  tests/app/TextFitExeTest.cpp
  tests/app/TextSizeExeTest.cpp
  tests/app/AccessibilityExeTest.cpp
  tests/app/BoardButtonsExeTest.cpp
  tests/app/DifficultyExeTest.cpp
  tests/app/RotateExeTest.cpp
  tests/app/ReachableControlsExeTest.cpp
  tests/app/AboutAndDocumentsExeTest.cpp
)
