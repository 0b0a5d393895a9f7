# Tests in tests/access.
list(APPEND TEST_SOURCES
  tests/access/AccessibilitySettingsTest.cpp
)
