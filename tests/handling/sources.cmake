# Tests in tests/handling.
list(APPEND TEST_SOURCES
)
