#pragma once
// The language menu as a ready-made element: a rounded-looking white button showing the current
// language's flag and name with an open arrow; tapping it lists the seven languages.

namespace platform {
class Node;
}

namespace pellamo {

/// Adds the language menu ("Language Dropdown", 600 × 120 units, centred) under `parent` and
/// answers its node; the caller may move and resize it.
platform::Node& BuildLanguageDropdown(platform::Node& parent);

} // namespace pellamo
