# Tests in tests/support.
list(APPEND TEST_SOURCES
)
