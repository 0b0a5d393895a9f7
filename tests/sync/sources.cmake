# Tests in tests/sync.
list(APPEND TEST_SOURCES
  tests/sync/RecordMergeTest.cpp
  tests/sync/SaveMergeTest.cpp
)
