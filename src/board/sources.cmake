# Sources of src/board, listed explicitly.
list(APPEND GAME_SOURCES
  src/board/JigsawPuzzleControl.cpp
  src/board/JigsawPuzzleControlFlow.cpp
  src/board/JigsawPuzzleControlHelper.cpp
  src/board/JigsawPuzzleControlPlay.cpp
  src/board/JigsawPuzzleControlRestore.cpp
  src/board/JigsawPuzzleControlStandIns.cpp
  src/board/JigsawPuzzlePart.cpp
  src/board/PieceCoverage.cpp
  src/board/JigsawPuzzlePlayHelper.cpp
  src/board/MyPuzzleShadow.cpp
  src/board/MyPuzzleSoftShadow.cpp
  src/board/MyPuzzleStandardShadow.cpp
  src/board/PuzzleSaver.cpp
  src/board/JigsawPuzzleImage.cpp
  src/board/JigsawPuzzlePartDescriber.cpp
  src/board/PieceHighlightPool.cpp
  src/board/PuzzleBoardLayerImage.cpp
  src/board/PuzzleHintPicture.cpp
  src/board/PuzzlePictureTextures.cpp
  src/board/PuzzlePieceImage.cpp
  src/board/PuzzlePieceTextures.cpp
  src/board/PuzzleShadow.cpp
  src/board/PuzzleShadowManager.cpp
  src/board/SavePuzzleAndCallSceneLoader.cpp
  src/board/SavingNotice.cpp
)
