# Tests in tests/handling.
list(APPEND TEST_SOURCES
  tests/handling/CanDragImageAlfaTest.cpp
  tests/handling/JigsawDockManagerTest.cpp
  tests/handling/JigsawPuzzleGroupTest.cpp
  tests/handling/PieceTurnTest.cpp
  tests/handling/PuzzlePartDragHandlerTest.cpp
  tests/handling/ScrollPositionFixerTest.cpp
  tests/handling/TrayOrderTest.cpp
)
