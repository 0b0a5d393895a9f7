/*
 * Asks the music object once, at start, and switches the node off if it is not Creative Commons.
 */
#include "shell/HideIfMusicNotCreativeCommons.h"

#include "platform/core/Node.h"
#include "shell/MyMusic.h"

namespace pellamo {

bool HideIfMusicNotCreativeCommons::ShouldHide() {
    const MyMusic* music = MyMusic::instance();
    // Without a music object the element stays visible.
    return music && !music->IsCreativeCommons();
}

void HideIfMusicNotCreativeCommons::Start() {
    if (ShouldHide()) node().SetActive(false);
}

} // namespace pellamo
