/*
 * Plays the game's steps by tapping through its real screens and reports which ones were won. run
 * checks the options, loads the step catalogue, and then plays either chosen steps, each in a new
 * Session with its own engine and store, or the whole catalogue in one Session. A step passes
 * through open_step, its StepPlayer's solve and finish, and the first of these to return false
 * ends it, with the reason read back from the Driver. The log is shared by the whole process, so
 * it is cleared before each Session is built. The exit code is 0 for success, 1 for a failed step
 * or empty catalogue, and 2 for bad arguments.
 */
#include "tools/autoplay/Autoplay.h"

#include <charconv>
#include <ostream>
#include <sstream>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/steps/MapManger.h"
#include "game/steps/Step_btn.h"
#include "tools/autoplay/Driver.h"
#include "game/PuzzleType.h"
#include "tools/autoplay/StepPlayer.h"

using namespace lumo;

namespace autoplay {

namespace {

// Ten minutes of game time per step: far more than any step needs, so only
// a step that cannot end reaches it.
constexpr int kMaxFrames = 30 * 600;
// Panels fade in; a player waits for a button to settle before tapping it.
constexpr double kPanelSeconds = 0.5;
// The between-steps advert closes once its countdown ends (a few seconds).
constexpr double kAdvertSeconds = 15;
// finish closes up to this many adverts on one trip back to the map; with 3, a fourth one showing
// is reported as a failure, so the loop there cannot run on for good.
constexpr int kMaxAdverts = 3;
constexpr size_t kLoggedErrors = 3;

// Accepts a string only if the number uses up all of it: "12" passes, while "12x", " 12" and "+12"
// do not. A value too large for T also fails, through the error code from from_chars.
template <class T>
bool parse_number(const std::string& s, T& v) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// An empty item, as in "1,,2", fails in parse_number, and zero or a negative number is refused
// here because steps count from 1. Order and duplicates are kept, so "2,2" plays step 2 twice.
// After a failure, steps may still hold the numbers read before the bad one.
bool parse_steps(const std::string& list, std::vector<int>& steps) {
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    int n = 0;
    if (!parse_number(item, n) || n < 1) return false;
    steps.push_back(n);
  }
  // getline yields no final empty item for "1,2,", so the loop alone would accept it; the trailing
  // comma has to be looked for separately.
  return !steps.empty() && list.back() != ',';
}

// A node already marked for destruction counts as gone although it can still be reached, so a
// panel on its way out is not mistaken for one waiting for an answer.
bool showing(const Ref<Node>& n) {
  const Node* p = n.get();
  return p && p->active_in_tree() && !p->destroy_pending();
}

int frontier(Engine& e) { return game::saved::frontier(e.store()); }

// From the menu to the step's puzzle: the play button, the map, the step's
// button, the start's wait.
bool open_step(Driver& d, int step, int type) {
  Engine& e = d.engine();
  e.load_scene("Main");
  if (!d.frames(2)) return false;  // the load happens at the end of the first frame
  if (!d.tap_path("Main/Menu/Play", "the menu's play button")) return false;
  // The scene name alone is not enough: the lookups below also need the MapManger in it.
  if (!d.wait_until([&] { return e.active_scene() == "Map" && e.find_one<game::MapManger>(); }, 2,
                    "the map did not open from the menu") ||
      !d.frames(1))
    return false;
  game::MapManger* map = e.find_one<game::MapManger>();
  // button takes an index counted from the first step on the map: if first_number is 21, step 25
  // is index 4. A null result is reported below as a missing button.
  game::Step_btn* shown = map ? map->button(step - map->first_number()) : nullptr;
  Node* button = shown ? &shown->node() : nullptr;
  if (!button) return d.fail("the map has no button for step " + std::to_string(step));
  if (!d.tap(*button, "the map's button for step " + std::to_string(step))) return false;
  // The result is dereferenced unchecked. Both callers have made sure that a player exists for
  // this type before they come here.
  const std::string scene = game::shipped_type(type)->scene;
  // The limit is the map's own start delay plus one second for the load. run_until can return
  // false because the time ran out or because the driver has failed; failed() tells them apart, so
  // the message about the scene is written only for the first case.
  if (!d.run_until([&] { return e.active_scene() == scene; }, game::MapManger::start_delay + 1)) {
    if (d.failed()) return false;
    return d.fail(
        "the step did not start: " + scene + " never loaded after its button on the map was tapped (" +
        (e.active_scene() == "Map" ? std::string("the game stayed on the map") : "the scene is " + e.active_scene()) +
        ")");
  }
  return d.frames(2);  // the scene's components start
}

// After the win: the win panel, the frontier one further, its button, any
// advert on the way, and the map again.
bool finish(Driver& d, int step) {
  Engine& e = d.engine();
  // Taken once and still used after the map has loaded, so this relies on the controller outliving
  // the change of scene.
  game::Manger_base* base = game::Manger_base::instance;
  if (!base) return d.fail("the game's base controller is gone");
  const int total = base->total_step_count;
  // The last step leads to the closing scene, with no win panel to tap and no next frontier to
  // check. In a journey, play_journey inspects the store afterwards.
  if (step >= total)
    return d.wait_until([&] { return e.active_scene() == "finsh"; }, 2,
                        "the last step was won, but the closing scene did not load");
  const int next = step + 1;
  if (!d.wait_until([&] { return showing(base->won_panel); }, 2, "the step was solved, but the win panel did not show"))
    return false;
  // Checked before the panel's button is tapped, which shows that the win itself saved the
  // progress and not the return to the map.
  if (frontier(e) != next)
    return d.fail("the step was won, but the saved frontier is " + std::to_string(frontier(e)) + ", not " +
                  std::to_string(next));
  if (!d.wait(kPanelSeconds)) return false;
  // A review prompt over the win panel is answered first.
  if (showing(base->panel_Review)) {
    if (!d.tap_path("Manger_base/panel_Review/Card/Later", "the review prompt's later button") ||
        !d.wait(kPanelSeconds))
      return false;
  }
  if (!d.tap_path("Manger_base/won_panel/Card/Next", "the win panel's button")) return false;
  // Each pass ends at the map, at a failure, or with one advert closed, and each gets a fresh
  // kAdvertSeconds to get there.
  for (int adverts = 0;; ++adverts) {
    // Looks the button up again on each call, so no node pointer is held while frames run and
    // adverts come and go.
    const auto close_showing = [&] {
      const Node* close = d.runner().find("AdScreen/Close");
      return close && close->active_in_tree() && !close->destroy_pending();
    };
    if (!d.run_until([&] { return e.active_scene() == "Map" || close_showing(); }, kAdvertSeconds))
      return d.failed() ? false
                        : d.fail("the map did not come back after the win panel's button was tapped (the scene is " +
                                 e.active_scene() + ")");
    if (e.active_scene() == "Map") break;
    if (adverts == kMaxAdverts) return d.fail("advert after advert on the way back to the map");
    if (!d.tap_path("AdScreen/Close", "the advert's close button")) return false;
  }
  if (!d.frames(2)) return false;
  // Asked again because the two frames just run could have moved the game on to another scene.
  if (e.active_scene() != "Map")
    return d.fail("back from the win panel, the scene is " + e.active_scene() + ", not Map");
  // The review prompt waits for the map; a player answers it there.
  if (showing(base->panel_Review)) {
    if (!d.wait(kPanelSeconds) ||
        !d.tap_path("Manger_base/panel_Review/Card/Later", "the review prompt's later button") ||
        !d.wait(kPanelSeconds))
      return false;
  }
  // The same check as before the panel's button, repeated to catch progress lost or advanced twice
  // on the way back.
  if (frontier(e) != next)
    return d.fail("back on the map, the saved frontier is " + std::to_string(frontier(e)) + ", not " +
                  std::to_string(next));
  const game::MapManger* map = e.find_one<game::MapManger>();
  if (!map || map->step != next)
    return d.fail("back on the map, it does not show step " + std::to_string(next) + " as the frontier");
  return true;
}

// The game's own error lines, which often say why a step could not go on.
std::string logged_errors() {
  std::string out;
  size_t n = 0;
  for (const std::string& line : Log::get().lines()) {
    if (line.rfind("error: ", 0) != 0 || n == kLoggedErrors) continue;
    out += (out.empty() ? "" : " | ") + line.substr(7);
    ++n;
  }
  return out;
}

// One game as a player's phone holds it: the engine with the game in it and
// a store in memory, the script runner that taps, the driver that keeps time.
struct Session {
  // The order of these members matters: they are built from top to bottom, the runner holds on to
  // the engine and the sink, and the driver is given both engine and runner. Moving one up would
  // hand it something not yet built.
  Engine engine;
  std::ostringstream sink;
  ScriptRunner runner;
  Driver driver;

  // Static because it runs in the initializer list, before any member exists.
  static EngineConfig config_of(const Options& o) {
    EngineConfig config;  // no data folder: the store lives in memory
    config.content_dir = o.content_dir;
    config.seed = o.seed;
    return config;
  }
  Session(const Options& o, int max_frames, std::ostream* trace)
      : engine(config_of(o)), runner(engine, sink, sink), driver(engine, runner, max_frames) {
    game::register_game(engine);
    engine.app().set_url_opener([](const std::string&) {});  // a review prompt's link goes nowhere
    driver.trace = trace;
  }
};

}  // namespace

Options parse_options(int argc, char** argv) {
  Options o;
  bool chose_steps = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last matches none of its branches and falls through
    // to the "incomplete option" error. Otherwise the next argument is taken as it stands, so
    // "--steps --all" reads "--all" as the list and is refused.
    const bool has_value = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--all") {
      o.all = true;
    } else if (a == "--journey") {
      o.journey = true;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--content-dir" && has_value) {
      o.content_dir = argv[++i];
    } else if (a == "--steps" && has_value) {
      chose_steps = true;
      if (!parse_steps(argv[++i], o.steps)) o.error = "--steps takes step numbers separated by commas: --steps 1,2,6";
    } else if (a == "--seed" && has_value) {
      if (!parse_number(std::string(argv[++i]), o.seed)) o.error = "--seed takes a whole number";
    } else {
      o.error = "unknown or incomplete option '" + a + "'";
    }
    // Stops at the first error so that a later argument cannot replace its message.
    if (!o.error.empty()) return o;
  }
  if (chose_steps && o.all) o.error = "--steps and --all exclude each other";
  if (o.journey && (chose_steps || o.all)) o.error = "--journey plays every step in one game; it takes no --steps or --all";
  // With neither --steps nor --journey given, everything is played, so run can rely on o.all
  // instead of treating an empty list as a special case.
  if (!chose_steps && !o.journey) o.all = true;
  return o;
}

std::string usage() {
  return "usage: autoplay [--content-dir DIR] [--steps 1,2,6 | --all | --journey] [--seed N] [--log] [--trace]\n"
         "Plays steps of the catalogue through the game, tapping like a player, and says which were won.\n"
         "  --content-dir DIR  the content folder (default: the one the game was built with)\n"
         "  --steps LIST       these steps, in this order\n"
         "  --all              every step that has a level of a type autoplay plays (the default)\n"
         "  --journey          the whole game in one run from a fresh install: frontier 1 to the last step,\n"
         "                     review prompt and adverts on the way, the closing scene, then the store\n"
         "  --seed N           the game's random seed, which shuffles the letter stands (default 1; 0: any)\n"
         "  --log              echo the game's log to standard error\n"
         "  --trace            write every tap, with the node's path, before the step's line\n";
}

// Plays one step in a game of its own, so neither its outcome nor its saved data affects the next.
// The returns for a missing level or player leave the outcome at StepResult's default and give
// only the reason.
StepResult play_step(const Options& o, int step, const game::StepCatalogue::Record& record, std::ostream* trace) {
  StepResult r;
  r.step = step;
  r.type = record.type;
  // Tested ahead of the empty level, since a refused record has to count as a failure.
  if (record.type == 0) {
    r.outcome = StepResult::Outcome::failed;
    r.detail = "its catalogue record was refused";
    return r;
  }
  std::unique_ptr<StepPlayer> player = player_for(record.type);
  if (record.json.empty()) {
    r.detail = "no level yet";
    return r;
  }
  if (!player) {
    r.detail = "autoplay has no player for this type yet";
    return r;
  }

  // Must come before the Session is built, so that errors logged while the game is set up are
  // still there for logged_errors.
  Log::get().clear();
  Session session(o, kMaxFrames, trace);
  // The step is the frontier, so the puzzle saves its progress as it would for a player.
  session.engine.store().set_int(game::saved::step, step);
  Driver& d = session.driver;

  const bool won = open_step(d, step, record.type) && player->solve(d) && finish(d, step);
  r.taps = d.taps();
  if (won) {
    r.outcome = StepResult::Outcome::won;
    return r;
  }
  r.outcome = StepResult::Outcome::failed;
  r.detail = d.failure().empty() ? "the player stopped without saying why" : d.failure();
  if (const std::string errors = logged_errors(); !errors.empty()) r.detail += "; the game logged: " + errors;
  return r;
}

// Plays the records in order within one game. Unlike play_step it does not set the frontier: each
// step has to be unlocked by winning the one before, and the first relies on an empty store giving
// 1.
StepResult play_journey(const Options& o, const std::vector<game::StepCatalogue::Record>& records, std::ostream& out) {
  StepResult r;
  Log::get().clear();
  // The frame limit is one budget for the whole run: with 18000 frames a step, 10 records share
  // 180000, and a slow step may draw on what quick ones left.
  Session session(o, kMaxFrames * int(records.size()), o.trace ? &out : nullptr);
  Engine& e = session.engine;
  Driver& d = session.driver;
  for (size_t k = 0; k < records.size(); ++k) {
    const int step = int(k + 1);
    r.step = step;
    r.type = records[k].type;
    std::unique_ptr<StepPlayer> player = player_for(r.type);
    // A gap in the catalogue ends the journey, because a step that cannot be won would leave the
    // frontier where it is and the later steps out of reach.
    if (records[k].json.empty() || !player) {
      r.outcome = StepResult::Outcome::failed;
      r.detail = records[k].json.empty() ? "it has no level yet" : "autoplay has no player for its type yet";
      return r;
    }
    if (frontier(e) != step) {
      r.outcome = StepResult::Outcome::failed;
      r.detail = "the saved frontier is " + std::to_string(frontier(e)) + " before it, not " + std::to_string(step);
      return r;
    }
    if (!(open_step(d, step, r.type) && player->solve(d) && finish(d, step))) {
      r.outcome = StepResult::Outcome::failed;
      r.taps = d.taps();
      r.detail = d.failure().empty() ? "the player stopped without saying why" : d.failure();
      if (const std::string errors = logged_errors(); !errors.empty()) r.detail += "; the game logged: " + errors;
      return r;
    }
    out << "journey: step " << step << " (" << type_name(r.type) << ") won\n";
    out.flush();
  }
  r.taps = d.taps();
  // What the store holds at the end: the last step as the frontier and
  // nothing but the four keys the wipe keeps.
  Store& store = e.store();
  // The frontier stays on the last step after the final win: with 40 records it must read 40, not
  // 41.
  const int last = int(records.size());
  std::string kept;
  for (const Store::Entry& entry : store.entries())
    if (const std::string& key = entry.key; key != game::saved::step && key != game::saved::coins && key != game::saved::follow &&
        key != game::saved::review)
      kept += (kept.empty() ? "" : ", ") + key;
  if (frontier(e) != last || !kept.empty() || store.get_int(game::saved::coins, 0) < 0) {
    r.outcome = StepResult::Outcome::failed;
    r.detail = "the game ended with frontier " + std::to_string(frontier(e)) + ", coins " +
               std::to_string(store.get_int(game::saved::coins, 0)) +
               (kept.empty() ? std::string() : ", and keys the wipe should have cleared: " + kept);
    return r;
  }
  r.outcome = StepResult::Outcome::won;
  return r;
}

// Gives lines such as "step 6 (name): won in 14 taps". A failure before the first tap leaves the
// tap count out.
std::string describe(const StepResult& r) {
  std::string line = "step " + std::to_string(r.step) + " (" + type_name(r.type) + "): ";
  switch (r.outcome) {
    case StepResult::Outcome::won:
      return line + "won in " + std::to_string(r.taps) + " taps";
    case StepResult::Outcome::skipped:
      return line + "skipped, " + r.detail;
    case StepResult::Outcome::failed:
      return line + "FAILED" + (r.taps ? " after " + std::to_string(r.taps) + " taps" : std::string()) + ": " +
             r.detail;
  }
  return line;
}

int run(const Options& o, std::ostream& out, std::ostream& err) {
  if (!o.error.empty()) {
    err << "autoplay: " << o.error << "\n" << usage();
    return 2;
  }
  if (o.help) {
    out << usage();
    return 0;
  }
  Log::get().set_echo(o.log);
  // Cleared before loading, so the error lines copied to err below come from the catalogue. With
  // --log they have been echoed already and are not printed again.
  Log::get().clear();
  Resources resources(o.content_dir);
  const std::vector<game::StepCatalogue::Record> records = game::StepCatalogue::load(resources);
  // What the catalogue refused is named here; the step's own line only says that it was.
  if (!o.log)
    for (const std::string& line : Log::get().lines())
      if (line.rfind("error: ", 0) == 0) err << "autoplay: " << line << "\n";
  if (records.empty()) {
    err << "autoplay: no steps in the catalogue of " << o.content_dir.string() << "\n";
    return 1;
  }
  if (o.journey) {
    const StepResult r = play_journey(o, records, out);
    if (r.outcome == StepResult::Outcome::won) {
      out << "autoplay: the whole game won from a fresh install to the closing scene in " << r.taps << " taps (seed "
          << o.seed << ")\n";
      return 0;
    }
    out << "autoplay: the journey stopped at " << describe(r) << "\n";
    return 1;
  }
  std::vector<int> steps = o.steps;
  if (o.all)
    for (int s = 1; s <= int(records.size()); ++s) steps.push_back(s);
  // The whole list is checked before anything is played, so "1,999" stops at once and does not
  // play step 1 first. Together with the lower limit in parse_steps, this keeps the index s - 1
  // within records.
  for (int s : steps)
    if (s > int(records.size())) {
      err << "autoplay: step " << s << " is not in the catalogue, which has steps 1 to " << records.size() << "\n";
      return 2;
    }

  int won = 0, failed = 0, skipped = 0;
  for (int s : steps) {
    const StepResult r = play_step(o, s, records[size_t(s - 1)], o.trace ? &out : nullptr);
    out << describe(r) << "\n";
    out.flush();
    if (r.outcome == StepResult::Outcome::won) ++won;
    if (r.outcome == StepResult::Outcome::failed) ++failed;
    if (r.outcome == StepResult::Outcome::skipped) ++skipped;
  }
  out << "autoplay: " << won << " won, " << failed << " failed, " << skipped << " skipped (seed " << o.seed << ")\n";
  // Skipped steps do not count against the run: one with no failures returns 0 even if nothing was
  // won.
  return failed ? 1 : 0;
}

}  // namespace autoplay
