#pragma once
// OwnPhotoImporter: makes a player's photo file into a puzzle without holding up a frame. The
// file is checked, decoded, turned, cropped, scaled and stored on a worker thread; the
// result lands on the main thread, which adds it to the library and the catalogue and tells the
// player with a toast (why, when refused: nothing is then stored). Photos dropped while one is
// being prepared wait their turn. Main thread only, except where said.

#include <string>

#include "catalogue/OwnPhotoPicture.h"
#include "platform/core/Event.h"

namespace pellamo {

class OwnPhotoImporter {
public:
    /// Starts importing the file at `path` (or queues it behind the one being prepared) and
    /// shows the "adding your photo" toast. `removeWhenRead`: the file is a copy handed over for
    /// this import (the browser's chosen file), deleted once its bytes are read.
    static void Import(const std::string& path, bool removeWhenRead = false);
    /// True while a photo is being prepared or waits for its turn.
    static bool IsBusy();
    /// Blocks until the photo being prepared has handed its result to the main thread (it lands
    /// with the next frame), for at most `maxSeconds`; true when nothing is left on the worker.
    /// For the automation channel and tests, which step frames themselves.
    static bool WaitForWorker(double maxSeconds);
    /// Raised on the main thread with the new puzzle's id once a photo is in the catalogue.
    static platform::Event<const std::string&>& OnPhotoAdded();
    /// The "UI" localisation token of the toast that explains `refusal`.
    static const char* RefusalToken(OwnPhotoRefusal refusal);
    /// Waits for the worker to finish and forgets the queue (the app's quit path); after 10 s
    /// it leaves a worker that has not finished behind, so quit always ends.
    static void Shutdown();
};

} // namespace pellamo
