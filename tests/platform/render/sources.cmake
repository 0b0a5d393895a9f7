# Tests in tests/platform/render.
list(APPEND TEST_SOURCES
  tests/platform/render/SdlRendererTest.cpp
)
