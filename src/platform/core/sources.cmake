# Sources of src/platform/core, listed explicitly.
list(APPEND PLATFORM_SOURCES
  src/platform/core/Log.cpp
  src/platform/core/MathUtil.cpp
  src/platform/core/ProcessState.cpp
)
