#pragma once
// LocalizeComponent: the life cycle every localising component shares. It localises at creation
// and subscribes to MyLocalization's OnLanguageChanged, localises again when enabled and when the
// language changes, and drops the subscription when destroyed. Localising is skipped while
// `mLanguage` already holds the current language, so enabling a localised element again costs
// nothing; a subclass only says how to apply its text in Apply().

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shell/LangCode.h"

namespace pellamo {

class LocalizeComponent : public platform::Component {
public:
    /// Scene data: the token; empty means the node's own name.
    std::string key;
    /// The language last applied (empty until the first time).
    std::optional<LangCode> mLanguage;

    /// Sets `key` and applies its text at once (scene builders set the key after creation).
    void SetKey(std::string token);
    /// Applies the current language unless it is already applied.
    void Localize();
    /// The token in use: `key`, or the node's name when `key` is empty.
    std::string Token() const;

    void Awake() override;
    void OnEnable() override;

protected:
    /// Writes the current language's content onto the element; false when the element is not
    /// there yet, so the next Localize tries again.
    virtual bool Apply() = 0;
    /// False keeps the component from localising and subscribing (a rich-text component
    /// without its label); checked once at creation.
    virtual bool ReadyToLocalize() { return true; }

private:
    platform::Subscription languageChanged_;
    bool ready_ = false;
};

} // namespace pellamo
