# Sources of src/handling, listed explicitly.
list(APPEND GAME_SOURCES
  src/handling/JigsawPuzzleGroupStandIns.cpp
  src/handling/ThemeSoundStandIn.cpp
)
