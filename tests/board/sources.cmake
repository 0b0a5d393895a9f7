# Tests in tests/board.
list(APPEND TEST_SOURCES
  tests/board/BakeThreadPoolTest.cpp
  tests/board/BoardLayerTest.cpp
  tests/board/JigsawPuzzleControlTest.cpp
  tests/board/JigsawPuzzleFlowTest.cpp
  tests/board/JigsawPuzzleImageTest.cpp
  tests/board/JigsawPuzzlePartTest.cpp
  tests/board/PieceBakerTest.cpp
  tests/board/PieceHighlightTest.cpp
  tests/board/PuzzleSaverTest.cpp
  tests/board/PuzzleShadowTest.cpp
)
