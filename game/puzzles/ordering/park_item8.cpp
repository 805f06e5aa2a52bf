/*
 * Puts an item into a slot by reparenting it, recording it as the occupant and starting its glide.
 */
#include "game/puzzles/ordering/park_item8.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "game/puzzles/drag/DragPuzzle.h"
#include "game/puzzles/drag/Glide.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

namespace {
constexpr float kPlaceSeconds = 0.3f;
}

void park_item8::setItem(Node& item) {
  move_under(item, node());
  // Set before the glide starts, so free() is false at once; an earlier reference is overwritten
  // unchecked, so the slot must be free beforehand.
  occupant = item.ref();
  MoveOverSeconds(item, {0, 0}, kPlaceSeconds);
  play_cue(&SoundsManger::clickSquare);
}

void park_item8::MoveOverSeconds(Node& objectToMove, Vec2 end, float seconds) {
  Glide::MoveOverSeconds(objectToMove, end, seconds, Glide::Space::offset);
}

void park_item8::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["free"] = free();
}

}  // namespace game
