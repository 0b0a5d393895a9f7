#include "menus/OwnPhotoImporter.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Compat.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/FileIO.h"
#include "platform/sdk/Toast.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

using platform::Log;

// What the worker hands back; the picture itself is already on disk when `stored`.
struct Prepared {
    std::string path;
    OwnPhotoLibrary::Entry entry;
    OwnPhotoRefusal refusal = OwnPhotoRefusal::None;
    std::string reason; // the decoder's or the failure's words, for the log
    bool stored = false;
};

// How long quit waits for a photo being prepared (a large one takes a second or two) before it
// leaves the worker behind: a file that never answers must not keep the game from closing.
constexpr double kQuitWaitSeconds = 10.0;

// The worker's "done" flag lives apart from the state, so a reset never frees it under the
// worker's feet.
struct WorkerSignal {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = true;
    bool abandoned = false;         // quit stopped waiting: the worker hands nothing over
    std::optional<Prepared> result; // set by the worker, taken once on the main thread
};

// A file waiting its turn; a handed-over copy (the browser's chosen file) goes once it is read.
struct QueuedPhoto {
    std::string path;
    bool removeWhenRead = false;
};

struct ImporterState {
    std::deque<QueuedPhoto> queue;
    std::thread worker;
    bool running = false;
    std::shared_ptr<WorkerSignal> signal = std::make_shared<WorkerSignal>();
    std::unique_ptr<platform::Event<const std::string&>> photoAdded =
        std::make_unique<platform::Event<const std::string&>>();
    int generation = 0; // results of an older generation (before a reset) are dropped
    ~ImporterState() {
        if (worker.joinable()) worker.join();
    }
};

ImporterState& State();

void JoinWorker(ImporterState& state) {
    if (state.worker.joinable()) state.worker.join();
    state.running = false;
}

ImporterState& State() {
    static platform::ProcessLocal<ImporterState> state([](ImporterState& s) {
        JoinWorker(s);
        s.queue.clear();
        s.signal = std::make_shared<WorkerSignal>();
        s.photoAdded = std::make_unique<platform::Event<const std::string&>>();
        ++s.generation;
    });
    return *state;
}

void PrepareInto(Prepared& result, bool removeWhenRead) {
    OwnPhotoPicture photo = OwnPhotoPicture::FromFile(result.path);
    if (removeWhenRead) platform::FileIO::Remove(result.path);
    result.refusal = photo.refusal;
    result.reason = std::move(photo.reason);
    if (photo.refusal == OwnPhotoRefusal::None)
        result.stored = OwnPhotoLibrary::StorePicture(result.entry.id, photo.picture);
}

Prepared Failed(Prepared result, std::string reason) {
    if (result.stored) platform::FileIO::Remove(OwnPhotoLibrary::PicturePath(result.entry.id));
    result.stored = false;
    result.refusal = OwnPhotoRefusal::Failed;
    result.reason = std::move(reason);
    return result;
}

// Whatever goes wrong on the worker (memory running out above all) refuses the photo with a
// toast instead of ending the game.
Prepared Prepare(const std::string& path, const std::string& id, bool removeWhenRead) {
    Prepared result;
    result.path = path;
    result.entry = {id, OwnPhotoLibrary::NameFromPath(path)};
    try {
        PrepareInto(result, removeWhenRead);
    } catch (const std::bad_alloc&) {
        result = Failed(std::move(result), "out of memory");
    } catch (const std::exception& e) {
        result = Failed(std::move(result), e.what());
    } catch (...) {
        result = Failed(std::move(result), "unknown failure");
    }
    return result;
}

void StartNext(ImporterState& state);

// The worker's result, once (the posted job and the quit path may both ask).
std::optional<Prepared> TakeResult(WorkerSignal& signal) {
    std::lock_guard lock(signal.mutex);
    return std::exchange(signal.result, std::nullopt);
}

void Finish(const Prepared& result) {
    ImporterState& state = State();
    if (result.refusal != OwnPhotoRefusal::None) {
        Log::Warning("Own photo refused (" + std::string(OwnPhotoPicture::RefusalName(result.refusal)) +
                     (result.reason.empty() ? "" : ": " + result.reason) + "): " + result.path);
        platform::Toast::Show(MyLang::Get(OwnPhotoImporter::RefusalToken(result.refusal)));
    } else if (!result.stored || !OwnPhotoLibrary::Add(result.entry)) {
        Log::Error("Own photo could not be stored: " + result.path);
        platform::Toast::Show(MyLang::Get("Photo_Not_Saved"));
    } else {
        PuzzleLevels::ReloadOwnPhotos();
        platform::Toast::Show(MyLang::Get("Photo_Added"));
        state.photoAdded->Invoke(result.entry.id);
    }
    StartNext(state);
}

void StartNext(ImporterState& state) {
    if (state.running || state.queue.empty()) return;
    QueuedPhoto next = std::move(state.queue.front());
    state.queue.pop_front();
    state.running = true;
    OwnPhotoLibrary::EnsureLoaded(); // its sweep of unfinished pictures must not meet the worker's
    auto signal = state.signal;
    {
        std::lock_guard lock(signal->mutex);
        signal->done = false;
    }
    const int generation = state.generation;
    // The id is drawn here, on the main thread; the worker only uses it.
    auto job = [next, id = OwnPhotoLibrary::NewId(), signal, generation] {
        Prepared result = Prepare(next.path, id, next.removeWhenRead);
        {
            std::lock_guard lock(signal->mutex);
            if (signal->abandoned) {
                if (result.stored) platform::FileIO::Remove(OwnPhotoLibrary::PicturePath(result.entry.id));
                return; // the game has quit
            }
            signal->result = std::move(result);
        }
        platform::MainThread::Post([signal, generation] {
            auto taken = TakeResult(*signal);
            if (!taken) return;
            if (generation != State().generation) {
                if (taken->stored) platform::FileIO::Remove(OwnPhotoLibrary::PicturePath(taken->entry.id));
                return;
            }
            JoinWorker(State());
            Finish(*taken);
        });
        std::lock_guard lock(signal->mutex);
        signal->done = true;
        signal->changed.notify_all();
    };
    if (platform::kHasWorkerThreads) state.worker = std::thread(std::move(job));
    else job(); // the browser build has no worker; its result still lands on the next frame
}

} // namespace

void OwnPhotoImporter::Import(const std::string& path, bool removeWhenRead) {
    ImporterState& state = State();
    Log::Info("Importing own photo: " + path);
    state.queue.push_back({path, removeWhenRead});
    platform::Toast::Show(MyLang::Get("Photo_Adding"));
    StartNext(state);
}

bool OwnPhotoImporter::IsBusy() {
    const ImporterState& state = State();
    return state.running || !state.queue.empty();
}

bool OwnPhotoImporter::WaitForWorker(double maxSeconds) {
    auto signal = State().signal;
    std::unique_lock lock(signal->mutex);
    return signal->changed.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return signal->done; });
}

platform::Event<const std::string&>& OwnPhotoImporter::OnPhotoAdded() {
    return *State().photoAdded;
}

const char* OwnPhotoImporter::RefusalToken(OwnPhotoRefusal refusal) {
    switch (refusal) {
    case OwnPhotoRefusal::Missing: return "Photo_Missing";
    case OwnPhotoRefusal::FileTooBig: return "Photo_File_Too_Big";
    case OwnPhotoRefusal::NotAPicture: return "Photo_Not_A_Picture";
    case OwnPhotoRefusal::Truncated: return "Photo_Damaged";
    case OwnPhotoRefusal::TooLarge: return "Photo_Too_Large";
    case OwnPhotoRefusal::TooSmall: return "Photo_Too_Small";
    case OwnPhotoRefusal::Failed: return "Photo_Failed";
    case OwnPhotoRefusal::None: break;
    }
    return "Photo_Added";
}

void OwnPhotoImporter::Shutdown() {
    ImporterState& state = State();
    state.queue.clear();
    if (state.worker.joinable() && !WaitForWorker(kQuitWaitSeconds)) {
        std::lock_guard lock(state.signal->mutex);
        if (!state.signal->done) {
            Log::Error("Own photo still being prepared at quit, left unfinished");
            state.signal->abandoned = true;
            state.worker.detach();
            state.running = false;
            return;
        }
    }
    JoinWorker(state);
    // A photo that was ready but not yet handed over is kept, as if its frame had come.
    if (auto taken = TakeResult(*state.signal); taken && taken->stored && !OwnPhotoLibrary::Add(taken->entry))
        Log::Error("Own photo could not be stored: " + taken->path);
}

} // namespace pellamo
