# Tests in tests/platform/render.
list(APPEND TEST_SOURCES
  tests/platform/render/ImageIOTest.cpp
  tests/platform/render/ImageTest.cpp
  tests/platform/render/RecordingRendererTest.cpp
  tests/platform/render/ScreenshotTest.cpp
  tests/platform/render/SdlRendererTest.cpp
  tests/platform/render/TextLayoutTest.cpp
  tests/platform/render/WindowTest.cpp
)
