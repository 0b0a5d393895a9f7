# Tests in tests/catalogue.
list(APPEND TEST_SOURCES
  tests/catalogue/AppSettingsTest.cpp
  tests/catalogue/AppVersionTest.cpp
  tests/catalogue/DaysFromInstallTest.cpp
)
