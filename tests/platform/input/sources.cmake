# Tests in tests/platform/input.
list(APPEND TEST_SOURCES
)
