list(APPEND SERVER_TEST_SOURCES
  server/tests/BellTest.cpp
  server/tests/DropJudgeTest.cpp
  server/tests/RoomOpsTest.cpp
  server/tests/RoomSyncTest.cpp
  server/tests/ServerStartTest.cpp
)
list(APPEND SERVER_TEST_SOURCES
  server/tests/SyncRoutesTest.cpp
)
list(APPEND SERVER_TEST_SOURCES
  server/tests/DailyRoutesTest.cpp
)
