# Tests in tests/platform/sdk.
list(APPEND TEST_SOURCES
  tests/platform/sdk/LinkOpenerTest.cpp
  tests/platform/sdk/HttpTransferTest.cpp
  tests/platform/sdk/OtlpLogExporterTest.cpp
)
