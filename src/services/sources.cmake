# Sources of src/services, listed explicitly.
list(APPEND GAME_SOURCES
)
