# Tests in tests/services.
list(APPEND TEST_SOURCES
)
