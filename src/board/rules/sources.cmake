# The board's pure rules (no SDL): linked by the game and the game server.
set(RULES_SOURCES
  src/board/rules/PieceRules.cpp
)
