#pragma once
// The run's sound objects, added by every scene a player may start in.

namespace platform {
class Scene;
}

namespace pellamo {

/// Adds the objects "My Sounds" (MySounds with the shipped theme) and "My Music" (MyMusic on a
/// looping, streamed source) as roots of `scene`. The first ones live for the run; in a scene
/// entered later they are duplicates and remove themselves.
void AddMusicAndSounds(platform::Scene& scene);

} // namespace pellamo
