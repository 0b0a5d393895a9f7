# Tests in tests/catalogue.
list(APPEND TEST_SOURCES
)
