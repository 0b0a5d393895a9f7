# Sources of src/sync, listed explicitly.
list(APPEND GAME_SOURCES
  src/sync/RecordMerge.cpp
  src/sync/SaveEnvelope.cpp
  src/sync/SaveMerge.cpp
)
