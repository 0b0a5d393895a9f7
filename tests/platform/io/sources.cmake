# Tests in tests/platform/io.
list(APPEND TEST_SOURCES
)
