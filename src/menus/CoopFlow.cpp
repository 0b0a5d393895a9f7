/*
 * Sends a player's co-op request to CoopRoom and turns the answer into a toast, a scene change or
 * both. Create and join answer through a callback that ends in Report, and a successful join goes
 * on to EnterBoard. EnterBoard sets the picture, the size and the shared cut before it asks for
 * the play scene. Leave clears the cut again and goes back to the menu if the board was open.
 */
#include "menus/CoopFlow.h"

#include <random>

#include "board/SharedBoard.h"
#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleSizes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/Toast.h"
#include "services/online/CoopRoom.h"
#include "services/online/OnlineClient.h"
#include "shell/MyLang.h"
#include "shell/SceneLoader.h"
#include "shell/Transition.h"

namespace pellamo {
namespace {
// Masking off the top bit keeps the seed non-negative, so EnterBoard's cast to uint32_t yields the
// same number: 0x80000005 becomes 5.
int NewSeed() {
    std::random_device device;
    return static_cast<int>(device() & 0x7fffffffu);
}

// A scene switch still running ignores another: the room's board opens once it is over.
void OpenPlaySceneWhenFree() {
    // Checked on every retry, so leaving the room during a transition ends the reposting.
    if (!CoopRoom::InRoom()) return;
    if (Transition::IsRunning()) {
        platform::MainThread::Post(OpenPlaySceneWhenFree);
        return;
    }
    SceneLoader::LoadScene(Scenes::PuzzlePlay);
}

void Report(const CoopFlow::Done& done, const std::string& error) {
    if (!error.empty()) platform::Toast::Show(CoopFlow::ReasonText(error));
    if (done) done(error);
}
} // namespace

bool CoopFlow::CanShareCurrentPuzzle() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    return OnlineClient::Enabled() && info && !PuzzleLevels::IsOwnPhoto(*info);
}

void CoopFlow::CreateForCurrentPuzzle(Done done) {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    if (!info || PuzzleLevels::IsOwnPhoto(*info)) {
        Report(done, "failed");
        return;
    }
    const int n = AppSettings::PuzzlePiecesPerSide();
    CoopRoom::Create({info->id, n, n, NewSeed()}, [done](const std::string& error) { Report(done, error); });
}

void CoopFlow::Join(const std::string& code, Done done) {
    CoopRoom::Join(code, [done](const std::string& error) {
        // Done reports the join alone; a missing picture gets its own toast from EnterBoard.
        if (error.empty()) EnterBoard();
        Report(done, error);
    });
}

void CoopFlow::EnterBoard() {
    if (!CoopRoom::InRoom()) return;
    const CoopRoom::Board& board = CoopRoom::board();
    const auto info = PuzzleLevels::FindPuzzleInfo(board.picture);
    if (!info) {
        platform::Log::Warning("The room's picture is not in this game's catalogue");
        platform::Toast::Show(ReasonText("picture"));
        CoopRoom::Leave();
        return;
    }
    PuzzleLevels::SetCurrentPuzzleInfo(*info);
    // The picture's cut for the room's size is the one its board loads.
    AppSettings::SetPuzzlePiecesPerSide(board.columns);
    SharedBoard::Set(SharedBoardCut{board.columns, board.rows, static_cast<uint32_t>(board.seed)});
    OpenPlaySceneWhenFree();
}

void CoopFlow::Leave() {
    // Read before the cut is cleared below; afterwards it would always be false and the menu would
    // never load.
    const bool onBoard = SharedBoard::Current().has_value();
    CoopRoom::Leave();
    SharedBoard::Set(std::nullopt);
    if (onBoard &&
        platform::Engine::Get().sceneManager().ActiveSceneName() == SceneLoader::GetSceneName(Scenes::PuzzlePlay))
        SceneLoader::LoadScene(Scenes::MainMenu);
}

std::string CoopFlow::ReasonText(const std::string& error) {
    if (error == "not_found") return MyLang::Get("Coop_Code_Unknown");
    if (error == "code_expired") return MyLang::Get("Coop_Code_Expired");
    if (error == "room_full") return MyLang::Get("Coop_Room_Full");
    // Both reasons share one text, and an unlisted one such as "failed" falls through to the
    // general message.
    if (error == "offline" || error == "unavailable") return MyLang::Get("Coop_Server_Away");
    if (error == "picture") return MyLang::Get("Coop_Picture_Missing");
    return MyLang::Get("Coop_Failed");
}

} // namespace pellamo
