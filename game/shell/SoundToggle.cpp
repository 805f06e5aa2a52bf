#include "game/shell/SoundToggle.h"

#include "engine/core/Engine.h"

namespace game {

void SoundToggle::toggle() { engine().set_sound_on(!engine().sound_on()); }

void SoundToggle::on_update() {
  // The M key switches the sound behind the button's back: follow it.
  lumo::Text* t = icon.get();
  const char* shown = engine().sound_on() ? kOn : kOff;
  if (t && t->text != shown) t->text = shown;
}

}  // namespace game
