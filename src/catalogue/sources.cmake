# Sources of src/catalogue, listed explicitly.
list(APPEND GAME_SOURCES
  src/catalogue/AppSettings.cpp
  src/catalogue/AppVersion.cpp
  src/catalogue/AppVersionHistory.cpp
  src/catalogue/CatalogueTexts.cpp
  src/catalogue/CcLabel.cpp
  src/catalogue/CcPanel.cpp
  src/catalogue/DaysFromInstall.cpp
  src/catalogue/LocalTimestamp.cpp
  src/catalogue/MyPP.cpp
  src/catalogue/OwnPhotoLibrary.cpp
  src/catalogue/OwnPhotoPicture.cpp
  src/catalogue/PhotoHeader.cpp
  src/catalogue/PuzzleCategory.cpp
  src/catalogue/PuzzleFilter.cpp
  src/catalogue/PuzzleInfo.cpp
  src/catalogue/PuzzleLevels.cpp
  src/catalogue/PuzzleProgressData.cpp
  src/catalogue/PuzzleProgressSaver.cpp
  src/catalogue/ResetPuzzleProgressInfo.cpp
  src/catalogue/SheetTable.cpp
  src/catalogue/SheetTableData.cpp
  src/catalogue/ShowCategoryProgress.cpp
  src/catalogue/ShowPuzzlePiecesCount.cpp
  src/catalogue/ShowPuzzleProgressInfo.cpp
  src/catalogue/ShowPuzzleTime.cpp
)
