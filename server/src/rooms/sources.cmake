list(APPEND SERVER_SOURCES
  server/src/rooms/DropJudge.cpp
  server/src/rooms/RoomData.cpp
  server/src/rooms/RoomEvents.cpp
  server/src/rooms/RoomOps.cpp
  server/src/rooms/RoomRoutes.cpp
)
