# Tests in tests/menus.
list(APPEND TEST_SOURCES
)
