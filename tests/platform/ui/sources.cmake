# Tests in tests/platform/ui.
list(APPEND TEST_SOURCES
  tests/platform/ui/EventSystemTest.cpp
  tests/platform/ui/LayoutTest.cpp
  tests/platform/ui/OpenCloseTweenTest.cpp
  tests/platform/ui/SoftShadowTest.cpp
  tests/platform/ui/UiDrawPassTest.cpp
  tests/platform/ui/UiScreenshotTest.cpp
  tests/platform/ui/WidgetTest.cpp
  tests/platform/ui/ScrollRectTest.cpp
  tests/platform/ui/ScrollSnapTest.cpp
  tests/platform/ui/UiDrawPassTest.cpp
  tests/platform/ui/UiScreenshotTest.cpp
  tests/platform/ui/WidgetTest.cpp
)
