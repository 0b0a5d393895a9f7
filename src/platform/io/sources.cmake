# Sources of src/platform/io, listed explicitly.
list(APPEND PLATFORM_SOURCES
)
