list(APPEND SERVER_SOURCES
  server/src/core/Bell.cpp
  server/src/core/Config.cpp
  server/src/core/Http.cpp
  server/src/core/Ids.cpp
  server/src/core/Log.cpp
  server/src/core/Migrations.cpp
  server/src/core/Pg.cpp
  server/src/core/PgPool.cpp
  server/src/core/RateLimiter.cpp
  server/src/core/Redis.cpp
  server/src/core/ServerApp.cpp
)
