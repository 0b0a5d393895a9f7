# Sources of src/platform/input, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/input/FileDrop.cpp
  src/platform/input/Input.cpp
  src/platform/input/SdlInputSource.cpp
)
