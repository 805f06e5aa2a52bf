#pragma once
// One record per puzzle type, and the one list of them (PuzzleType.cpp):
// everything the rest of the game knows of a type. The launcher starts a
// step through its type's record, the coin wallet and the advertising
// controller run the help of the type being played through it, the tutorial
// takes its tip set from it, and the tools (levelc, autoplay, contentcheck)
// name the types by it. Adding a type is one folder under puzzles/ and one
// line in the list.
//
// This header names no other header of the game, so every part of game/
// may read it; only PuzzleType.cpp sees the types' folders.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {
class Engine;
}

namespace game {

class Step;

namespace helps {

// How a help was paid for.
enum class Road {
  coins_letter,  // paid 10 coins
  coins_other,   // paid any other amount (the crossword's clue)
  video,         // a rewarded video was watched
};

}  // namespace helps

struct PuzzleType {
  int code = 0;           // the step catalogue's type code
  const char* name = "";  // "crossword": in log lines, the tools' messages and a level source's "type:" line
  const char* title = ""; // "الكلمات المتقاطعة": the top row shows "7 - " and this over the puzzle
  const char* scene = ""; // "Game1", where the type is played
  void (*build_scene)(lumo::Engine&) = nullptr;
  // Reads the step's level into the controller's class-wide record and loads
  // its pictures; false refuses the step, and the player stays on the map.
  std::function<bool(const Step&, lumo::Engine&)> load_step;
  // The help bought in the type's scene: after a coin payment or a watched video.
  std::function<void(lumo::Engine&, helps::Road)> help;
  int tutorial = 0;  // the tutorial overlay's tip set (LearnManger::learn)
};

// The game's types, in type-code order.
const std::vector<PuzzleType>& puzzle_types();
// A type of the list; nothing for a code the game does not have.
const PuzzleType* shipped_type(int code);
// "1, 2, 4, 6, 7 or 8": the codes of the list, for messages.
std::string type_codes();

// The types in play: the list above, unless a test brought its own.
const PuzzleType* find_type(int code);
const PuzzleType* type_of_scene(std::string_view scene);
// The type of the active scene; nothing on the menu, the map, ...
const PuzzleType* playing_type(lumo::Engine& engine);
// Runs the help of the type being played; a scene without one does nothing.
void run_help(lumo::Engine& engine, helps::Road road);

// Puts the list's types in play again (register_game does).
void reset_types();
// For tests that bring their own: a later registration of the same code
// replaces the earlier one; clearing leaves no type in play.
void register_type(PuzzleType type);
void clear_types();

}  // namespace game
