# Sources of src/platform/io, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/io/AssetFetch.cpp
  src/platform/io/BoundedJson.cpp
  src/platform/io/DataSync.cpp
  src/platform/io/FileIO.cpp
  src/platform/io/FileWriteQueue.cpp
  src/platform/io/Paths.cpp
  src/platform/io/Prefs.cpp
  src/platform/io/Resources.cpp
  src/platform/io/WallClock.cpp
)
