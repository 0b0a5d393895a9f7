# Tests in tests/platform/audio.
list(APPEND TEST_SOURCES
  tests/platform/audio/AudioTest.cpp
)
