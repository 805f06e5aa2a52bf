// Lumo: the game's program.
#include "engine/desktop/Program.h"
#include "game/Game.h"

int main(int argc, char** argv) { return lumo::run_program(argc, argv, game::register_game, game::kFirstScene); }
