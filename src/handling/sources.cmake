# Sources of src/handling, listed explicitly.
list(APPEND GAME_SOURCES
  src/handling/BoardSurface.cpp
  src/handling/CanDragImageAlfa.cpp
  src/handling/CanDragPuzzlePart.cpp
  src/handling/DoubleTapDetector.cpp
  src/handling/CanDragHitTestFilter.cpp
  src/handling/JigsawDockManager.cpp
  src/handling/JigsawDockManagerRefresh.cpp
  src/handling/JigsawPuzzleGroup.cpp
  src/handling/JigsawPuzzleGroupJoin.cpp
  src/handling/JigsawPuzzleGroupMoves.cpp
  src/handling/PellamoBoardButton.cpp
  src/handling/PellamoButtonClearUnplaced.cpp
  src/handling/PellamoButtonImageHintOnOff.cpp
  src/handling/PellamoButtonShowHideInnerPuzzleParts.cpp
  src/handling/PellamoButtonControl.cpp
  src/handling/PuzzlePartDock.cpp
  src/handling/PuzzlePartDockControl.cpp
  src/handling/PuzzlePartDragHandler.cpp
  src/handling/PuzzlePartDragHandlerMoves.cpp
  src/handling/PuzzleGroupTemplate.cpp
  src/handling/ScrollPositionFixer.cpp
  src/handling/ScrollViewZoom.cpp
  src/handling/SetUIDragThreshold.cpp
  src/handling/SetUIMultitouch.cpp
)
