# Tests in tests/board.
list(APPEND TEST_SOURCES
)
