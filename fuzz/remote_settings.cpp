// Fuzzes the remote-settings document the game fetches: RemoteSettingsClient::ParseDocument (the
// reader the fetch uses) and the per-key checks that decide which values stand. A document is
// either refused whole with a reason, or gives members of which every one the checks keep has
// its key's type and a sensible value, so MyRS never hands the game a value it cannot use.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/RemoteSettingsClient.h"
#include "services/RemoteKeys.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = fuzzsupport::Text(data, size);
    const platform::RemoteSettingsFetch fetch = platform::RemoteSettingsClient::ParseDocument(text);
    Require(fetch.ok == fetch.error.empty(), "a fetch is either good or says why not");
    if (!fetch.ok) {
        Require(fetch.values.empty(), "a refused document still gave values");
        return 0;
    }
    Require(text.size() <= platform::RemoteSettingsClient::kMaxDocumentBytes, "an oversized document was read");
    for (const auto& [name, value] : fetch.values) {
        const pellamo::RemoteKey* key = pellamo::RemoteKeys::Find(name);
        if (!key || !pellamo::RemoteKeys::Problem(*key, value).empty()) continue;
        using Type = pellamo::RemoteKeyType;
        const bool typed = key->type == Type::Int    ? value.is_number_integer()
                           : key->type == Type::Bool ? value.is_boolean()
                                                     : value.is_string();
        Require(typed, "a kept value has another type than its key");
        if (key->type != Type::Int) continue;
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= INT32_MAX
                              : value.get<int64_t>() >= key->minimum && value.get<int64_t>() <= INT32_MAX;
        Require(fits, "a kept whole number is out of its key's range");
    }
    return 0;
}
