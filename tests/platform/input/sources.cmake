# Tests in tests/platform/input.
list(APPEND TEST_SOURCES
  tests/platform/input/InputTest.cpp
)
