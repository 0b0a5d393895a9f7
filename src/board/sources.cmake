# Sources of src/board, listed explicitly.
list(APPEND GAME_SOURCES
  src/board/BakeThreadPool.cpp
  src/board/BoardLayer.cpp
  src/board/CoverageRasterizer.cpp
  src/board/JigsawPuzzleControl.cpp
  src/board/JigsawPuzzleControlFlow.cpp
  src/board/JigsawPuzzleControlHelper.cpp
  src/board/JigsawPuzzleControlPlay.cpp
  src/board/JigsawPuzzleControlRestore.cpp
  src/board/JigsawPuzzleControlStandIns.cpp
  src/board/JigsawPuzzlePart.cpp
  src/board/JigsawPuzzlePlayHelper.cpp
  src/board/PieceAtlas.cpp
  src/board/PieceBaker.cpp
  src/board/PieceHighlight.cpp
  src/board/PieceShape.cpp
  src/board/PuzzleSaver.cpp
  src/board/JigsawPuzzleImage.cpp
  src/board/JigsawPuzzlePartDescriber.cpp
  src/board/PieceHighlightPool.cpp
  src/board/PuzzleBoardLayerImage.cpp
  src/board/PuzzleHintPicture.cpp
  src/board/PuzzlePictureTextures.cpp
  src/board/PuzzlePieceImage.cpp
  src/board/PuzzlePieceTextures.cpp
  src/board/SavePuzzleAndCallSceneLoader.cpp
)
