# Sources of src/pieceimage (the piece-image pipeline: no engine, no component), listed explicitly.
list(APPEND GAME_SOURCES
  src/pieceimage/BakeThreadPool.cpp
  src/pieceimage/BoardLayer.cpp
  src/pieceimage/CoverageRasterizer.cpp
  src/pieceimage/PieceAtlas.cpp
  src/pieceimage/PieceBaker.cpp
  src/pieceimage/PieceColour.cpp
  src/pieceimage/PieceCut.cpp
  src/pieceimage/PieceHighlight.cpp
  src/pieceimage/PieceShape.cpp
)
