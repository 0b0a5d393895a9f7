#include "scenes/MusicAndSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "shell/MyMusic.h"
#include "shell/MySounds.h"

namespace pellamo {

void AddMusicAndSounds(platform::Scene& scene) {
    // A later scene's copies go away at creation; loading the theme again for them is skipped.
    if (!MySounds::Instance()) {
        auto& sounds = scene.CreateRoot("My Sounds").AddComponent<MySounds>();
        sounds.SetCurrentTheme(MySoundTheme::Load(MySoundTheme::kResource));
    }
    if (!MyMusic::instance()) {
        platform::Node& music = scene.CreateRoot("My Music");
        auto& source = music.AddComponent<platform::AudioSource>();
        source.loop = true;
        source.streamed = true;
        source.label = "Music";
        music.AddComponent<MyMusic>();
    }
}

} // namespace pellamo
