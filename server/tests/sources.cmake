list(APPEND SERVER_TEST_SOURCES
  server/tests/ServerStartTest.cpp
)
list(APPEND SERVER_TEST_SOURCES
  server/tests/SyncRoutesTest.cpp
)
