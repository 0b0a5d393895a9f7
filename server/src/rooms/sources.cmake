list(APPEND SERVER_SOURCES
  server/src/rooms/RoomRoutes.cpp
)
