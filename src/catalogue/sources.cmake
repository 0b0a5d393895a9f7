# Sources of src/catalogue, listed explicitly.
list(APPEND GAME_SOURCES
)
