# Tests in tests/scenes.
list(APPEND TEST_SOURCES
  tests/scenes/PlaySceneTest.cpp
)
