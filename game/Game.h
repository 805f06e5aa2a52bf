#pragma once
// Everything the game adds to the engine: its scenes, by name, and its
// puzzle types in play (game/PuzzleType.h).
namespace lumo {
class Engine;
}

namespace game {

inline constexpr const char* kFirstScene = "Main";
void register_game(lumo::Engine& engine);

}  // namespace game
