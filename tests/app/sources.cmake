# Tests in tests/app.
list(APPEND TEST_SOURCES
)
