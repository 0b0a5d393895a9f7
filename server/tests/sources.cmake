list(APPEND SERVER_TEST_SOURCES
  server/tests/ServerStartTest.cpp
)
