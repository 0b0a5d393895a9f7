# Sources of src/services, listed explicitly.
list(APPEND GAME_SOURCES
  src/services/AnalyticsParam.cpp
  src/services/Analytics.cpp
  src/services/AnalyticsStartValues.cpp
  src/services/MyRS.cpp
  src/services/OnlineServicesStarter.cpp
  src/services/RemoteConfig.cpp
  src/services/RemoteKeys.cpp
  src/services/TermsAndPrivacyConsent.cpp
)
