# Sources of src/menus, listed explicitly.
list(APPEND GAME_SOURCES
)
