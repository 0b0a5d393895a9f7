# Sources of src/sync, listed explicitly.
list(APPEND GAME_SOURCES
  src/sync/Base64.cpp
  src/sync/DailyCompared.cpp
  src/sync/LocalSyncDocs.cpp
  src/sync/OnlineSync.cpp
  src/sync/RecordMerge.cpp
  src/sync/SaveEnvelope.cpp
  src/sync/SaveMerge.cpp
  src/sync/ShowLastSync.cpp
  src/sync/SyncJournal.cpp
)
