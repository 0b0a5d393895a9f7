# Sources of src/scenes, listed explicitly.
list(APPEND GAME_SOURCES
)
