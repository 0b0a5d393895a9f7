// Server log lines on stderr. Callers pass only what may be kept: route names, statuses, short
// ids; never bodies, tokens, full room ids or client addresses.
#pragma once

#include <string>

namespace pellamo::server {

void LogInfo(const std::string& line);
void LogError(const std::string& line);

} // namespace pellamo::server
