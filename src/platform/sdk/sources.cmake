# Sources of src/platform/sdk, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/sdk/Toast.cpp
  src/platform/sdk/DeviceInfo.cpp
  src/platform/sdk/LinkOpener.cpp
  src/platform/sdk/RecordingDeviceInfo.cpp
  src/platform/sdk/RecordingLinkOpener.cpp
)
