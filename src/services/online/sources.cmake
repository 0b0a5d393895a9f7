# Sources of src/services/online: the client of the game server.
list(APPEND GAME_SOURCES
  src/services/online/OnlineSettings.cpp
  src/services/online/OnlineClient.cpp
  src/services/online/SseParser.cpp
  src/services/online/CoopRoom.cpp
)
# The wire: cpp-httplib natively, the page's fetch and EventSource in the browser.
list(APPEND GAME_NATIVE_SOURCES
  src/services/online/OnlineTransportNative.cpp
)
list(APPEND GAME_WEB_SOURCES
  src/services/online/OnlineTransportWeb.cpp
)
