# Sources of src/platform/sdk, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/sdk/Toast.cpp
)
