# Tests in tests/services/online.
list(APPEND TEST_SOURCES
  tests/services/online/OnlineClientTest.cpp
  tests/services/online/CoopRoomTest.cpp
)
