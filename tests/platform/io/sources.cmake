# Tests in tests/platform/io.
list(APPEND TEST_SOURCES
  tests/platform/io/FileIOTest.cpp
  tests/platform/io/FileWriteQueueTest.cpp
  tests/platform/io/PrefsTest.cpp
  tests/platform/io/ResourcesTest.cpp
)
