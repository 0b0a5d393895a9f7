# Tests in tests/platform/ui.
list(APPEND TEST_SOURCES
)
