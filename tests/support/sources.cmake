# Tests in tests/support.
list(APPEND TEST_SOURCES
  tests/support/OnlineEngines.cpp
  tests/support/TestWorld.cpp
)
