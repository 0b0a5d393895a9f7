# Sources of src/platform/sdk, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/sdk/Toast.cpp
  src/platform/sdk/DeviceInfo.cpp
  src/platform/sdk/LinkOpener.cpp
  src/platform/sdk/RecordingDeviceInfo.cpp
  src/platform/sdk/RecordingLinkOpener.cpp
  src/platform/sdk/RemoteSettingsClient.cpp
  src/platform/sdk/AnalyticsRecord.cpp
  src/platform/sdk/AnalyticsEventLog.cpp
  src/platform/sdk/OtlpLogExporter.cpp
  src/platform/sdk/AnalyticsSink.cpp
  src/platform/sdk/ConsentController.cpp
  src/platform/sdk/ShareService.cpp
  src/platform/sdk/Announcer.cpp
)
# The HTTP exchange itself: cpp-httplib natively, the browser's fetch on the web.
list(APPEND PLATFORM_NATIVE_SOURCES
  src/platform/sdk/HttpTransferHttplib.cpp
  src/platform/sdk/HttpWatchdog.cpp
  src/platform/sdk/HttpBudgetStream.cpp
  src/platform/sdk/HttpTlsStream.cpp
)
list(APPEND PLATFORM_WEB_SOURCES
  src/platform/sdk/HttpTransferFetch.cpp
)
list(APPEND PLATFORM_SOURCES
  src/platform/sdk/HttpTransfer.cpp
)
# The photo chooser: none natively (photos are dropped on the window), the page's file input on the web.
list(APPEND PLATFORM_NATIVE_SOURCES
  src/platform/sdk/PhotoPicker.cpp
)
list(APPEND PLATFORM_WEB_SOURCES
  src/platform/sdk/PhotoPickerWeb.cpp
)
