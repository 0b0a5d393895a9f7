# Sources of src/platform/ui, listed explicitly.
list(APPEND PLATFORM_SOURCES
)
