# Sources of src/platform/render, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/render/Image.cpp
)
