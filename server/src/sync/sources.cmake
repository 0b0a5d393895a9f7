list(APPEND SERVER_SOURCES
  server/src/sync/Accounts.cpp
  server/src/sync/SyncRoutes.cpp
  server/src/sync/SyncStore.cpp
)
