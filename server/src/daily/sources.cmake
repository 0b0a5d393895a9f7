list(APPEND SERVER_SOURCES
  server/src/daily/DailyRoutes.cpp
  server/src/daily/DailyRules.cpp
)
