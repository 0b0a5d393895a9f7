/*
 * Holds one replaceable lookup function per process and forwards each Get to it. While the
 * function is empty, Get builds the miss text itself, so "Play" comes back as "#Play#".
 */
#include "catalogue/CatalogueTexts.h"

#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {

CatalogueTexts::Lookup& InstalledLookup() {
    static platform::ProcessLocal<CatalogueTexts::Lookup> lookup;
    return *lookup;
}

} // namespace

void CatalogueTexts::SetLookup(Lookup lookup) {
    InstalledLookup() = std::move(lookup);
}

std::string CatalogueTexts::Get(const std::string& token, const std::string& section, bool english) {
    const auto& lookup = InstalledLookup();
    if (!lookup) return "#" + token + "#";
    return lookup(token, section, english);
}

} // namespace pellamo
