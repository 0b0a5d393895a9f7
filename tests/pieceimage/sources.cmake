# Tests in tests/pieceimage.
list(APPEND TEST_SOURCES
  tests/pieceimage/BakeThreadPoolTest.cpp
  tests/pieceimage/BoardLayerTest.cpp
  tests/pieceimage/PieceBakerTest.cpp
  tests/pieceimage/PieceHighlightTest.cpp
)
