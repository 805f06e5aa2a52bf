#pragma once
// The player's look: the palette (shipped or high contrast) and the size of
// the reading texts (clues, questions, hints, tips, dialog texts: every label
// set in the body face). apply() gives every node there is the look the
// preferences ask for, at once, and sets the palette's colours that scenes
// are built from, so what is built later starts in the same look; the base
// controller calls follow() each frame, so a scene just built is given it
// before its first frame is drawn. With the shipped look at normal size
// nothing is walked.
#include "engine/core/Engine.h"
#include "game/shell/Palette.h"

namespace game::look {

void apply(lumo::Engine& engine);
void follow(lumo::Engine& engine);
// A new game (a new engine): the shipped colours, nothing painted yet.
void reset();
// The palette now painted.
const Palette& current();
// How much taller than `height` a reading text's box is to be at the text
// size the player chose, so that its lines keep their larger size: the
// scenes grow their question and clue boxes by it, and move what lies below.
float grown(lumo::Engine& engine, float height);

}  // namespace game::look
