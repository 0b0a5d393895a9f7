#include "scenes/DocumentPage.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/io/Resources.h"
#include "platform/ui/UiImage.h"
#include "scenes/PlaySceneParts.h"
#include "scenes/SettingsWidgets.h"
#include "services/BannerAreaSpacer.h"
#include "shell/BackKeyEvent.h"
#include "shell/LangCode.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

using platform::Node;
using platform::TextAnchor;
using playscene::StretchedChild;
using namespace settingsui;
using Type = PellamoDocumentLinkButton::DocumentType;

constexpr float kInset = 48.0f;
constexpr float kCardGap = 24.0f;

// One block of a document: a heading, a list item or a paragraph.
struct Block {
    enum class Kind { Heading, Item, Paragraph } kind;
    std::string text;
};

// Splits the text into blocks: a blank line ends a paragraph, "# " starts a heading and "- " an item.
std::vector<Block> Parse(const std::string& text) {
    std::vector<Block> blocks;
    std::istringstream in(text);
    std::string line;
    bool open = false; // the last block is a paragraph or item that a next line continues
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos) {
            open = false;
        } else if (line.starts_with("# ")) {
            blocks.push_back({Block::Kind::Heading, line.substr(2)});
            open = false;
        } else if (line.starts_with("- ")) {
            blocks.push_back({Block::Kind::Item, "\xE2\x80\xA2 " + line.substr(2)}); // a bullet
            open = true;
        } else if (open) {
            blocks.back().text += " " + line.substr(line.find_first_not_of(' '));
        } else {
            blocks.push_back({Block::Kind::Paragraph, line});
            open = true;
        }
    }
    return blocks;
}

std::optional<std::string> LoadDocument(Type type) {
    const std::string path = DocumentResPath(type, LangCodeName(MyLang::Language()));
    if (path.empty()) return std::nullopt;
    if (auto text = platform::Resources::LoadText(path)) return text;
    if (auto text = platform::Resources::LoadText(DocumentResPath(type, "en"))) return text;
    platform::Log::Error("DocumentPage: the document is missing: " + path);
    return std::nullopt;
}

// A wrapped label of `block` in `card` at `top`; answers the top of the next one.
float BlockLabel(Node& card, const Block& block, int index, float top) {
    const bool heading = block.kind == Block::Kind::Heading;
    const float indent = block.kind == Block::Kind::Item ? 30.0f : 0.0f;
    Node& node = StretchedChild(card, "Block " + std::to_string(index));
    node.SetAnchorMin({0, 1});
    node.SetPivot({0.5f, 1});
    node.SetOffsetMin({kInset + indent, -top - 60});
    node.SetOffsetMax({-kInset, -top});
    auto& label = Label(node, block.text, heading ? 42 : 34, heading ? kAccent : kText,
                        heading ? kTitleFont : kBodyFont, TextAnchor::UpperLeft);
    label.SetWrap(true);
    const float height = std::max(44.0f, label.preferredHeight() + 4);
    node.SetOffsetMin({kInset + indent, -top - height});
    return top + height + (heading ? 16.0f : 22.0f);
}

// The document's blocks on one card; answers the column's height.
float Body(Node& column, const std::vector<Block>& blocks) {
    Node& card = Card(column, "Document Card", kCardGap, 200);
    float top = kInset;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0 && blocks[i].kind == Block::Kind::Heading) top += 20;
        top = BlockLabel(card, blocks[i], static_cast<int>(i), top);
    }
    const float height = top + kInset - 22;
    card.SetSizeDelta({kCardWidth, height});
    return kCardGap + height + kCardGap;
}

} // namespace

std::string DocumentResPath(Type type, const std::string& lang) {
    switch (type) {
    case Type::PrivacyPolicy: return "Documents/PrivacyPolicy." + lang;
    case Type::TermsOfService: return "Documents/TermsOfService." + lang;
    case Type::Contact: break;
    }
    return "";
}

Node& OpenDocumentPage(Node& canvas, Type type) {
    Node& page = StretchedChild(canvas, "Document Page");
    page.AddComponent<platform::UiImage>().color = kBackground; // also keeps taps off what lies below
    Node& column = ScrollColumn(page, kHeaderHeight);
    const auto text = LoadDocument(type);
    const float height = text ? Body(column, Parse(*text)) : 0.0f;
    // Room below the card, so the banner strip never hides the document's end.
    const float bannerRoom = BannerAreaSpacer::WasVisible() ? BannerAreaSpacer::LastBannerHeightInCanvasUnits() : 0.0f;
    column.SetSizeDelta({kCardWidth + 40, height + 40 + bannerRoom});
    platform::Ref<Node> self = page;
    auto close = [self] {
        if (self) Node::Destroy(self.Get());
    };
    Header(page, type == Type::TermsOfService ? "Terms_Of_Service" : "Privacy_Policy", close);
    page.AddComponent<BackKeyEvent>().backKeyEvent.emplace_back(close);
    return page;
}

void ShowDocument(Node& canvas, Type type) {
    // An outside address set for the document replaces the shipped text.
    if (!PellamoDocumentLinkButton::DocumentAddress(type).empty() && PellamoDocumentLinkButton::OpenDocument(type))
        return;
    OpenDocumentPage(canvas, type);
}

} // namespace pellamo
