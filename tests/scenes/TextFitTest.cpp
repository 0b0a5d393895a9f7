// Every screen and dialog in all seven languages, portrait and landscape: no caption breaks
// inside a word, and no text lies outside its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/PellamoMenuControl.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/Prefs.h"
#include "platform/render/RichText.h"
#include "platform/ui/Text.h"
#include "scenes/CreditsPage.h"
#include "scenes/SceneRegistry.h"
#include "services/DoYouLikeThisApp.h"
#include "services/ParentalGateOpenURL.h"
#include "services/TermsAndPrivacyDialog.h"
#include "shell/FinishCard.h"
#include "shell/MyLang.h"
#include "shell/MyPopup.h"
#include "shell/MyPopupOpener.h"
#include "support/TestWorld.h"

using namespace pellamo;

namespace {

// Rebuilds a line from its glyphs' code points, for the failure message. The glyph range is half
// open: first 5 and count 3 take glyphs 5, 6 and 7.
std::string LineText(const platform::TextLayout& layout, const platform::TextLine& line) {
    std::string text;
    for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
        text += platform::RichText::EncodeUtf8(layout.Glyphs()[i].codepoint);
    return text;
}

// The test moves through the scenes while the helpers open one view at a time and pass it to
// CheckShownTexts. Faults are collected, not asserted on the spot, so that one run lists the
// misfits of every view reached.
class TextFitTest : public WorldTest {
protected:
    // Language, screen size and scene, put in front of each misfit; the test must renew it after
    // each scene load.
    std::string where;
    std::vector<std::string> misfits;
    int checked = 0;

    std::vector<platform::Node*> Roots() {
        std::vector<platform::Node*> roots;
        for (const auto& root : world.scenes().ActiveScene().roots()) roots.push_back(root.get());
        return roots;
    }
    // The result is a snapshot, so opening or closing dialogs while looping over it does not
    // disturb the loop. The pointers are good only as long as their nodes live, so a list must not
    // be kept across a scene load.
    template <typename T> std::vector<T*> All(bool includeInactive) {
        std::vector<T*> found;
        for (platform::Node* root : Roots())
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
        return found;
    }

    // Every shown label of the scene as it stands.
    void CheckShownTexts(const std::string& view) {
        for (const platform::Text* text : All<platform::Text>(false)) {
            // Skipped labels are not counted in checked either, so the total at the end stands for
            // texts really measured.
            if (!text->enabled() || text->text().empty()) continue;
            const platform::TextLayout* layout = text->Layout();
            // A failure ends only this call: the rest of the view goes unchecked and the test
            // continues with the next one.
            ASSERT_NE(layout, nullptr);
            ++checked;
            const std::string at = where + " " + view + " \"" + text->node().name() + "\": ";
            // One label can be reported several times: once for each line that ends inside a word,
            // and once more if it overflows.
            for (const platform::TextLine& line : layout->Lines())
                if (line.end == platform::LineEnd::InsideWord)
                    misfits.push_back(at + "breaks inside a word after \"" + LineText(*layout, line) + "\"");
            if (layout->Overflows()) misfits.push_back(at + "\"" + text->text() + "\" lies outside its box");
        }
    }

    // Closes every popup the scene shows, at once.
    void CloseDialogs() {
        for (MyPopup* popup : All<MyPopup>(false)) popup->CloseSilent();
        // Time has to pass between closing and the next view, or a popup on its way out could be
        // measured along with it.
        world.RunFor(0.6);
    }

    // Opens each dialog the scene can open, one at a time, and checks it fully open.
    void CheckDialogs() {
        // Inactive openers are included, so dialogs reached from hidden panels are checked too. An
        // opener that opens nothing is passed over.
        for (MyPopupOpener* opener : All<MyPopupOpener>(true)) {
            if (!opener->OpenPopup()) continue;
            world.RunFor(1.0);
            CheckShownTexts(opener->node().name() + " popup");
            CloseDialogs();
        }
        for (ParentalGateOpenURL* gate : All<ParentalGateOpenURL>(true)) {
            // Only the gate's own texts matter here; it is closed again without being answered.
            gate->OpenParentalGateURL("https://example.org/");
            world.RunFor(1.0);
            CheckShownTexts("parental gate");
            CloseDialogs();
        }
        for (DoYouLikeThisApp* rating : All<DoYouLikeThisApp>(true)) {
            rating->OpenDialog();
            world.RunFor(1.0);
            CheckShownTexts("rating question");
            CloseDialogs();
        }
        if (world.scenes().ActiveSceneName() == "Scene Settings") {
            // The page is opened directly on the first root, without its button. Afterwards it is
            // merely hidden, which is enough to keep its labels out of later checks, as those look
            // at active nodes only.
            platform::Node& page = OpenCreditsPage(*Roots().front());
            world.RunFor(1.0);
            CheckShownTexts("credits page");
            page.SetActive(false);
        }
        for (FinishCard* card : All<FinishCard>(true)) {
            // Fixed figures fill the card, so no puzzle has to be played. Hiding it afterwards
            // keeps its labels out of the next view.
            card->Show(12, 754, 801);
            world.RunFrames(2);
            CheckShownTexts("finish card");
            card->Hide();
        }
    }

    void CheckMenuViews() {
        // Scenes without the menu have no instance, and the check does nothing there.
        auto menu = PellamoMenuControl::instance();
        if (!menu) return;
        for (MenuState state :
             {MenuState::Discover, MenuState::Categories, MenuState::CurrentCategory, MenuState::MyPuzzles}) {
            menu->SetMenuState(state, true);
            world.RunFor(1.0);
            CheckShownTexts("menu view " + std::to_string(static_cast<int>(state)));
        }
    }
};

TEST_F(TextFitTest, EveryScreenAndDialogFitsItsTextsInEveryLanguageAndOrientation) {
    RegisterScenes(world.scenes());
    const std::pair<int, int> screens[] = {{1080, 1920}, {1920, 1080}};
    for (LangCode lang : kAllLangCodes) {
        for (const auto& [width, height] : screens) {
            // Wiping the preferences makes each round a first start, so the terms dialog comes up
            // in every language and orientation. The language must be stored again after the wipe.
            platform::Prefs::DeleteAll();
            platform::Prefs::SetString(MyLang::kLanguageKey, LangCodeName(lang));
            MyLang::SetLanguage(lang);
            platform::Screen::SetSize(width, height);
            // The number of scenes is not written down here: the loop ends when loading an index
            // past the last one logs its message. A scene added to the registry is therefore
            // covered without a change.
            for (int index = 0;; ++index) {
                world.scenes().LoadScene(index);
                world.RunFor(1.5); // the first start's terms dialog opens over the menu
                if (world.LogContains("no scene with build index")) break;
                where = LangCodeName(lang) + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
                        world.scenes().ActiveSceneName();
                // Checked before the terms are accepted, while their dialog is still open, so its
                // texts are measured as well.
                CheckShownTexts("screen");
                for (TermsAndPrivacyDialog* terms : All<TermsAndPrivacyDialog>(false)) terms->OnAccept();
                CloseDialogs();
                CheckMenuViews();
                CheckDialogs();
            }
            // Without this the message that ended the round would still be in the log, and the
            // next round would stop at its first scene.
            world.log().Clear();
        }
    }
    // Without a lower limit the test would pass even if no label had been found.
    EXPECT_GT(checked, 500) << "the screens' labels were reached";
    for (const std::string& misfit : misfits) ADD_FAILURE() << misfit;
}

} // namespace
