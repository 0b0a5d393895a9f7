# Sources of src/platform/input, listed explicitly.
list(APPEND PLATFORM_SOURCES
)
