# Sources of the game executable.
list(APPEND APP_SOURCES
  src/app/main.cpp
)
