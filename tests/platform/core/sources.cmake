# Tests in tests/platform/core.
list(APPEND TEST_SOURCES
)
