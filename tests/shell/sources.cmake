# Tests in tests/shell.
list(APPEND TEST_SOURCES
)
