# Tests in tests/menus.
list(APPEND TEST_SOURCES
  tests/menus/PellamoMenuControlTest.cpp
  tests/menus/PellamoMenuItemTest.cpp
  tests/menus/MenuTextsTest.cpp
  tests/menus/MenuLayoutTest.cpp
)
