# Sources of src/platform/audio, listed explicitly.
list(APPEND PLATFORM_SOURCES
)
