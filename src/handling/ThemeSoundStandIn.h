#pragma once
// ThemeSoundStandIn: where piece handling asks for a theme sound until sound and music exist.
// It plays nothing; it logs the request once per call and keeps a list that tests read. When the
// sound player arrives, PlayClip forwards to it and the list goes away.

#include <string>
#include <vector>

namespace pellamo {

class ThemeSoundStandIn {
public:
    /// One recorded request.
    struct Played {
        std::string clip;    ///< the clip asked for (empty: the theme's sound of the id)
        std::string themeId; ///< "GoHomeSound", "GoToDockSound", ...
        float volume = 1.0f;
    };

    /// Records (and logs "MySounds.PlayClip: {themeId}") a request to play `clip`, or the theme's
    /// sound of `themeId` when `clip` is empty, at `volume`.
    static void PlayClip(const std::string& clip, const std::string& themeId, float volume);
    /// Every request since the last process-state reset, oldest first.
    static const std::vector<Played>& PlayedClips();
    /// Number of requests with this theme id since the last reset.
    static int CountOf(const std::string& themeId);
};

} // namespace pellamo
