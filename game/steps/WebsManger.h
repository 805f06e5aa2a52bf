#pragma once
// The step launcher of the map: turns a step number into a running puzzle.
// It records the step in the base controller, opens the tutorial overlay
// where the configuration asks for one, writes the step title and hands the
// step to its puzzle type's record (game/PuzzleType.h), which parses the level and loads its
// pictures before the type's scene is loaded.
#include <vector>

#include "engine/core/Component.h"
#include "game/steps/Step.h"

namespace game {

struct PuzzleType;

class WebsManger : public lumo::Component {
 public:
  // The catalogue, in step order: element i is step i + 1. Records, not
  // nodes (the map builds buttons only for the steps it shows), read from
  // the content the first time a step is asked for: the map's build and
  // first frame cost the same however long the catalogue is.
  std::vector<Step>& Steps_parent();

  // Starts step id (1-based). True when the puzzle scene is on its way; false
  // when the step cannot be played (no record, no level yet, a type no puzzle
  // plays, or a level the puzzle refused), each with a log line.
  bool startStep(int id);
  // Reads step id's level and loads its pictures now, ahead of startStep(id),
  // which then only loads the scene: the map calls it as its start effect
  // begins, so that the puzzle's first frame follows the effect at once.
  // Does nothing for a step that cannot be played; startStep says why.
  void prepareStep(int id);

  // Step id's record (1-based), or nullptr past either end.
  const Step* step_record(int id);

  const char* kind() const override { return "WebsManger"; }

 protected:
  void on_start() override;

 private:
  // The puzzle type of a playable step, or nullptr with a log line.
  const PuzzleType* playable(int id, const Step*& step);
  bool load_level(int id, const Step& step, const PuzzleType& type);
  std::vector<Step> steps_;
  bool steps_read_ = false;
  int prepared_ = 0;        // the step whose level prepareStep() read
  bool prepared_ok_ = false;  // and whether its puzzle took it
};

}  // namespace game
