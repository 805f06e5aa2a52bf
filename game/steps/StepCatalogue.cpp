/*
 * Turns the catalogue text into a list of step records, one per array element. load fetches the
 * text and hands it to parse, which checks that the root is a list and then tests each element by
 * itself. Refusals are logged, and nothing is kept between calls.
 */
#include "game/steps/StepCatalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "game/PuzzleType.h"

namespace game {

namespace {

struct StepJson {
  int type = 0;
  int img_url = 0;
  std::string json;
};
// The WITH_DEFAULT form fills a missing key from a default StepJson instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StepJson, type, img_url, json)

}  // namespace

const char* StepCatalogue::type_name(int type) {
  const PuzzleType* t = shipped_type(type);
  return t ? t->name : "unknown type";
}

bool StepCatalogue::known_type(int type) { return shipped_type(type) != nullptr; }

std::vector<StepCatalogue::Record> StepCatalogue::parse(std::string_view text) {
  std::vector<Record> out;
  // Bounded: one record nested absurdly deep must cost its own step, not
  // the game's stack.
  lumo::BoundedJson bounded;
  try {
    bounded = lumo::parse_json_bounded(text);
  } catch (const std::exception&) {
    lumo::log_error("step catalogue refused: it is not valid JSON");
    return out;
  }
  const nlohmann::json& list = bounded.value;
  if (!list.is_array()) {
    lumo::log_error(std::string("step catalogue refused: it must be a list of steps, not ") +
                    lumo::json_record_detail::kind(list));
    return out;
  }
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string step = "step " + std::to_string(i + 1);
    Record r;
    // deep_at is searched for the index counted from 0, while the log counts from 1: index 4 is
    // reported as step 5.
    const bool too_deep =
        std::find(bounded.deep_at.begin(), bounded.deep_at.end(), i) != bounded.deep_at.end();
    if (too_deep) {
      lumo::log_error(step + " refused: " + lumo::too_deep_message());
      out.push_back(std::move(r));
      continue;
    }
    // Each record is judged on its own: one bad step must not take the whole
    // map down, nor shift the numbers of the steps after it.
    auto parsed = lumo::read_json_value<StepJson>(list[i]);
    // This test comes first because the later branches read parsed.value.
    if (!parsed) {
      lumo::log_error(step + " refused: " + parsed.error);
    } else if (!known_type(parsed.value->type)) {
      lumo::log_error(step + " refused: unknown type code " + std::to_string(parsed.value->type) +
                      " (" + type_codes() + ")");
    } else if (parsed.value->img_url < 0) {
      lumo::log_error(step + " refused: negative picture set " + std::to_string(parsed.value->img_url));
    } else {
      // Fields are filled only after every check has passed, so a refused record keeps type 0 and
      // no level text.
      r.type = parsed.value->type;
      r.img_url = parsed.value->img_url;
      r.json = std::move(parsed.value->json);
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<StepCatalogue::Record> StepCatalogue::load(lumo::Resources& resources) {
  auto text = resources.text(resource);
  // Missing text and a refused list both give an empty vector; only the log tells them apart.
  if (!text) {
    lumo::log_error(std::string("no step catalogue at '") + resource + "': the map has no steps to start");
    return {};
  }
  return parse(*text);
}

}  // namespace game
