#pragma once
// LocalizeText: keeps the Text on its node showing the current language's text of one "UI" token.
// The token is `key`, or the node's own name when `key` is empty, so a scene can simply name a
// label after its token.

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class LocalizeText : public platform::Component {
public:
    /// The token to show; empty means the node's name.
    std::string key;

    /// Sets `key` and shows its text at once (scene builders set the key after creation).
    void SetKey(std::string token);
    /// Writes the current language's text into the node's Text (no Text: nothing happens).
    void Localize();

    void Awake() override;
    void OnEnable() override;
};

} // namespace pellamo
