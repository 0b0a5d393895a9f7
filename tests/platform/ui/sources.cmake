# Tests in tests/platform/ui.
list(APPEND TEST_SOURCES
  tests/platform/ui/LayoutTest.cpp
)
