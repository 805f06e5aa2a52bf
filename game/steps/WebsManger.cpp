#include "game/steps/WebsManger.h"

#include <exception>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "game/PuzzleType.h"
#include "game/shell/Manger_base.h"
#include "game/steps/StepCatalogue.h"

namespace game {

void WebsManger::on_start() {
  // Back on the map, no step is being played: the title of the last one goes.
  if (Manger_base* base = Manger_base::instance)
    if (lumo::ArabicText* title = base->text_step_type.get()) title->text.clear();
}

std::vector<Step>& WebsManger::Steps_parent() {
  if (!steps_read_) {
    steps_read_ = true;
    steps_ = StepCatalogue::load(engine().resources());
  }
  return steps_;
}

const Step* WebsManger::step_record(int id) {
  std::vector<Step>& steps = Steps_parent();
  if (id < 1 || size_t(id) > steps.size()) return nullptr;
  return &steps[size_t(id - 1)];
}

const PuzzleType* WebsManger::playable(int id, const Step*& step) {
  const std::string name = "step " + std::to_string(id);
  step = step_record(id);
  if (!step) {
    lumo::log_error(name + " has no record in the step catalogue");
    return nullptr;
  }
  if (!shipped_type(step->type)) {
    lumo::log_error(name + " has no level: its catalogue record was refused");
    return nullptr;
  }
  if (step->json.empty()) {
    lumo::log_error(name + " has no level yet");
    return nullptr;
  }
  const PuzzleType* type = find_type(step->type);
  if (!type) lumo::log_error(name + " is of type " + std::to_string(step->type) + ", which no puzzle plays yet");
  return type;
}

bool WebsManger::load_level(int id, const Step& step, const PuzzleType& type) {
  const std::string name = "step " + std::to_string(id);
  bool loaded = true;
  if (type.load_step) {
    try {
      loaded = type.load_step(step, engine());
    } catch (const std::exception& e) {
      lumo::log_error(name + ": loading its level failed: " + e.what());
      loaded = false;
    }
  }
  if (!loaded) lumo::log_warning(name + ": its level was not loaded, so its puzzle does not start");
  return loaded;
}

void WebsManger::prepareStep(int id) {
  prepared_ = 0;
  // Quietly: a step that cannot be played says so when it is started.
  const Step* step = step_record(id);
  if (!step || !shipped_type(step->type) || step->json.empty()) return;
  const PuzzleType* type = find_type(step->type);
  if (!type) return;
  // A puzzle reads its level as the step being played (its log lines and
  // saved progress name that step); the map's record of it stays as it was
  // until the step really starts.
  Manger_base* base = Manger_base::instance;
  const int playing = base ? base->now_step : 0;
  if (base) base->now_step = id;
  prepared_ok_ = load_level(id, *step, *type);
  if (base) base->now_step = playing;
  prepared_ = id;
}

bool WebsManger::startStep(int id) {
  const std::string name = "step " + std::to_string(id);
  Manger_base* base = Manger_base::instance;
  if (base) {
    base->now_step = id;
    // The overlay must exist before the puzzle scene starts; it survives the load.
    base->checkLearn();
  }
  const Step* step = nullptr;
  const PuzzleType* type = playable(id, step);
  const bool prepared = prepared_ == id && prepared_ != 0;
  prepared_ = 0;
  if (!type) return false;
  if (base)
    if (lumo::ArabicText* label = base->text_step_type.get()) label->text = std::to_string(id) + " - " + type->title;
  if (prepared ? !prepared_ok_ : !load_level(id, *step, *type)) return false;
  lumo::log_info(name + " starts in " + type->scene);
  engine().load_scene(type->scene);
  return true;
}

}  // namespace game
