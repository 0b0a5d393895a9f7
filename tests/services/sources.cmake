# Tests in tests/services.
list(APPEND TEST_SOURCES
  tests/services/AnalyticsTest.cpp
  tests/services/RemoteConfigTest.cpp
  tests/services/AdScheduleTest.cpp
  tests/services/ParentalGateTest.cpp
  tests/services/SharePuzzleImageTest.cpp
  tests/services/RatingTest.cpp
  tests/services/HouseAdvertsTest.cpp
  tests/services/ServiceTextsTest.cpp
)
include(tests/services/online/sources.cmake)
