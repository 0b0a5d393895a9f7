# Sources of src/board, listed explicitly.
list(APPEND GAME_SOURCES
)
