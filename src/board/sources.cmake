# Sources of src/board, listed explicitly.
list(APPEND GAME_SOURCES
  src/board/BakeThreadPool.cpp
  src/board/BoardLayer.cpp
  src/board/CoverageRasterizer.cpp
  src/board/MyPuzzleShadow.cpp
  src/board/MyPuzzleSoftShadow.cpp
  src/board/MyPuzzleStandardShadow.cpp
  src/board/PieceAtlas.cpp
  src/board/PieceBaker.cpp
  src/board/PieceHighlight.cpp
  src/board/PieceShape.cpp
  src/board/PuzzleShadow.cpp
  src/board/PuzzleShadowManager.cpp
)
