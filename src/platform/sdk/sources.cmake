# Sources of src/platform/sdk, listed explicitly.
list(APPEND PLATFORM_SOURCES
)
