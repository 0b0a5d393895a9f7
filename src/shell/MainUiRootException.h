#pragma once
// MainUiRootException: a scene-data error around the main UI root (missing or duplicate).

#include <stdexcept>
#include <string>

namespace pellamo {

class MainUiRootException : public std::runtime_error {
public:
    /// Carries `message` (what was wrong with the scene's UI root).
    explicit MainUiRootException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pellamo
