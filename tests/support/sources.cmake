# Tests in tests/support.
list(APPEND TEST_SOURCES
  tests/support/TestWorld.cpp
)
