# Sources of src/shell, listed explicitly.
list(APPEND GAME_SOURCES
  src/shell/GameInfo.cpp
)
