# Tests in tests/platform/core.
list(APPEND TEST_SOURCES
  tests/platform/core/LogTest.cpp
  tests/platform/core/MathUtilTest.cpp
)
