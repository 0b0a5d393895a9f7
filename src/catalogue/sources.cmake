# Sources of src/catalogue, listed explicitly.
list(APPEND GAME_SOURCES
  src/catalogue/AppSettings.cpp
  src/catalogue/AppVersion.cpp
  src/catalogue/AppVersionHistory.cpp
  src/catalogue/DaysFromInstall.cpp
  src/catalogue/MyPP.cpp
)
