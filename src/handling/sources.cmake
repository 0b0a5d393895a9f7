# Sources of src/handling, listed explicitly.
list(APPEND GAME_SOURCES
)
