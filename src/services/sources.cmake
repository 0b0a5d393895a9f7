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
  src/services/TermsAndPrivacyDialog.cpp
  src/services/AdMan.cpp
  src/services/AdManPellamo.cpp
  src/services/MyAdManager.cpp
  src/services/MySysInfo.cpp
  src/services/BannerAreaSpacer.cpp
  src/services/HouseAdViews.cpp
  src/services/HouseAdProvider.cpp
  src/services/ConsentStatusButton.cpp
  src/services/PellamoDocumentLinkButton.cpp
  src/services/ParentalGate.cpp
  src/services/ParentalGateDigit.cpp
  src/services/ParentalGateOpenURL.cpp
  src/services/SharePuzzleImage.cpp
)
