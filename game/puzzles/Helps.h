#pragma once
// The help operation of each puzzle scene, reached by the scene's name. Each
// puzzle type registers its own; the coin wallet and the advertising
// controller run them after a payment or a watched video.
#include <functional>
#include <string>

namespace lumo {
class Engine;
}

namespace game::helps {

enum class Road {
  coins_letter,  // paid 10 coins
  coins_other,   // paid any other amount (the crossword's clue)
  video,         // a rewarded video was watched
};

using Help = std::function<void(lumo::Engine&, Road)>;

void register_help(const std::string& scene, Help help);
// Runs the active scene's help; a scene without one does nothing.
void run(lumo::Engine& engine, Road road);

}  // namespace game::helps
