# Tests in tests/board.
list(APPEND TEST_SOURCES
  tests/board/JigsawPuzzleControlTest.cpp
  tests/board/JigsawPuzzleFlowTest.cpp
  tests/board/JigsawPuzzleImageTest.cpp
  tests/board/JigsawPuzzlePartTest.cpp
  tests/board/PieceRulesTest.cpp
  tests/board/PuzzleSaverTest.cpp
  tests/board/PuzzleShadowTest.cpp
)
