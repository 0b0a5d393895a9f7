# Tests in tests/catalogue.
list(APPEND TEST_SOURCES
  tests/catalogue/RunCountersComponentTest.cpp
  tests/catalogue/AppSettingsTest.cpp
  tests/catalogue/AppVersionTest.cpp
  tests/catalogue/CatalogueDisplayTest.cpp
  tests/catalogue/DaysFromInstallTest.cpp
  tests/catalogue/LocalTimestampTest.cpp
  tests/catalogue/OwnPhotoPictureTest.cpp
  tests/catalogue/PuzzleLevelsTest.cpp
  tests/catalogue/PuzzleOfTheDayTest.cpp
  tests/catalogue/PuzzleProgressSaverTest.cpp
  tests/catalogue/SheetTableTest.cpp
  tests/catalogue/ShippedCatalogueTest.cpp
)
