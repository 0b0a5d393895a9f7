#pragma once
// The in-game page of a document that ships with the game (the privacy policy, the terms): the
// text of assets/Documents/<Name>.<language>.md in the player's language (English when that
// language has none), read as headings ("# "), list items ("- ") and paragraphs, on white cards
// in a scrolling column under the accent header.

#include <string>

#include "services/PellamoDocumentLinkButton.h"

namespace platform {
class Node;
}

namespace pellamo {

/// The resource path of `type`'s text in the language `lang` ("" for a document that does not ship).
std::string DocumentResPath(PellamoDocumentLinkButton::DocumentType type, const std::string& lang);
/// Builds the page ("Document Page") over everything under `canvas` and answers it. Its back
/// button and Back close it again. A document that cannot be read logs once and shows its title.
platform::Node& OpenDocumentPage(platform::Node& canvas, PellamoDocumentLinkButton::DocumentType type);
/// Opens the shipped document `type` on a page over `canvas`, or its outside address when one is
/// configured instead.
void ShowDocument(platform::Node& canvas, PellamoDocumentLinkButton::DocumentType type);

} // namespace pellamo
