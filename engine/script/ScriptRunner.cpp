/*
 * Plays a text script against the engine, one command to a line, driving the game itself with
 * frames of fixed length. Each line is split into a command word and its arguments, carried out by
 * run_line, and the first failure ends the run with the source, line number and reason on the
 * error stream. Pointer commands resolve a node path to a node, take the centre of its rect as a
 * screen point, hand that to the input and run frames so that the game reacts before the next
 * line. Dumps and expectations read the state as those frames left it.
 */
#include "engine/script/ScriptRunner.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/SafeFile.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerTarget.h"
#include "engine/net/Http.h"
#include "engine/store/Store.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"

namespace lumo {

namespace {

// Empty parts are kept: "a//b" gives three parts and an empty string gives one, so the result has
// at least one element.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Carriage returns go as well, since std::getline leaves them on the lines of a script with CRLF
// endings.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The first word and the rest of the line.
std::pair<std::string, std::string> head(const std::string& s) {
  // Blanks inside the rest survive: "a  b  c" gives "a" and "b  c". That is how labels and
  // expected texts keep their spacing.
  const std::string t = trim(s);
  const auto sp = t.find_first_of(" \t");
  if (sp == std::string::npos) return {t, ""};
  return {t.substr(0, sp), trim(t.substr(sp + 1))};
}

// True only when the whole string is a number: "12x" fails because stoll stops after two
// characters. Text without digits, or a value beyond long long, makes stoll throw and also comes
// back as false.
bool parse_int(const std::string& s, long long& v) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    v = std::stoll(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size();
}

// The longest run a script may ask for at once: hours of play at 30 frames a
// second, and far short of what an int holds.
constexpr long long kMaxFrames = 1000000;
constexpr double kMaxNetworkWait = 600;  // seconds of real time

bool parse_seconds(const std::string& s, double& v) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    v = std::stod(s, &used);
  } catch (...) {
    return false;
  }
  // stod accepts "inf" and "nan" as well, and neither can be turned into a count of frames or a
  // deadline.
  return used == s.size() && std::isfinite(v) && v >= 0;
}

// Dumps are read by tools that want valid UTF-8; a stored text or log line
// with a bad byte shows it as U+FFFD rather than stopping the run.
std::string dump_text(const nlohmann::json& j) { return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace); }

// A sibling name that repeats gets "#i" so that every path is unique.
std::string segment(const Node& n) {
  const Node* p = n.parent();
  if (!p) return n.name;
  // The count includes the node itself, so more than 1 means a repeated name. The number used is
  // the place among all siblings, not among namesakes: children A, B, A come out as "#0", "B",
  // "#2". find() reads such a segment back through child().
  int same = 0;
  for (const auto& c : p->children())
    if (c->name == n.name) ++same;
  return same > 1 || n.name.empty() ? "#" + std::to_string(n.sibling_index()) : n.name;
}

// Appends the node before its children, so the result is one flat array in tree order, with
// nesting visible only in the paths. Inactive nodes are listed too, marked by their "active"
// field.
void dump_node(const Node& n, const std::string& path, nlohmann::json& out) {
  nlohmann::json j;
  j["path"] = path;
  j["active"] = n.active_in_tree();
  // Coordinates are rounded to a tenth, so 12.34 is written as 12.3 and tiny float differences
  // seldom show in a dump.
  const WorldRect r = n.world_rect();
  j["rect"] = {std::round(r.x * 10) / 10, std::round(r.y * 10) / 10, std::round(r.w * 10) / 10,
               std::round(r.h * 10) / 10};
  nlohmann::json comps = nlohmann::json::array();
  for (const auto& c : n.components()) {
    nlohmann::json d;
    c->describe(d);
    comps.push_back(d);
  }
  if (!comps.empty()) j["widgets"] = comps;
  out.push_back(j);
  for (const auto& c : n.children()) dump_node(*c, path + "/" + segment(*c), out);
}

// No finger can touch what lies outside the screen.
bool on_screen(const Engine& e, Vec2 p) {
  const Vec2 screen = e.screen_size();
  return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

// The node's own Text comes first, then one found below it, so a path to a button can stand for
// its label.
const Text* text_of(const Node& n) {
  if (auto* t = n.get<Text>()) return t;
  return n.get_in_children<Text>();
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

void ScriptRunner::frames(int n) {
  for (int i = 0; i < n; ++i) engine_.frame(frame_seconds);
}

namespace {

// The first node of that name below `n`, depth first in tree order: what
// moves between parents as the game plays (a dragged item) is still found.
Node* find_below(Node& n, const std::string& name) {
  // Each child is tested before its own subtree, and that subtree before the next sibling. A match
  // waiting to be destroyed is passed over.
  for (const auto& ch : n.children()) {
    if (ch->name == name && !ch->destroy_pending()) return ch.get();
    if (Node* found = find_below(*ch, name)) return found;
  }
  return nullptr;
}

}  // namespace

Node* ScriptRunner::find(const std::string& path) const {
  const auto parts = split(path, '/');
  if (parts.empty() || parts[0].empty()) return nullptr;
  Node* cur = nullptr;
  for (const auto& r : engine_.roots())
    if (r->name == parts[0] && !r->destroy_pending()) {
      cur = r.get();
      break;
    }
  for (size_t i = 1; cur && i < parts.size(); ++i) {
    const std::string& p = parts[i];
    long long idx = 0;
    // A "#" not followed by a whole number falls through to the lookup by name, so a node really
    // called "#x" can still be reached.
    if (p.size() > 1 && p[0] == '#' && parse_int(p.substr(1), idx))
      cur = idx >= 0 ? cur->child(size_t(idx)) : nullptr;
    else if (p.size() > 1 && p[0] == '*')
      cur = find_below(*cur, p.substr(1));
    else
      cur = cur->find_child(p);
  }
  return cur;
}

// Climbs from the node to its root, using the same segment rule as the tree dump, so both write a
// node's path alike.
std::string ScriptRunner::path_of(const Node& node) {
  std::string path = segment(node);
  for (const Node* p = node.parent(); p; p = p->parent()) path = segment(*p) + "/" + path;
  return path;
}

nlohmann::json ScriptRunner::dump_tree() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : engine_.roots()) dump_node(*r, r->name, out);
  return out;
}

nlohmann::json ScriptRunner::dump_store() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& e : engine_.store().entries()) {
    if (e.is_int)
      out[e.key] = e.int_value;
    else
      out[e.key] = e.text_value;
  }
  return out;
}

// Fills `x` and `y` only on success, though `node` may be set on failure too. The input later
// receives just this point, so a widget lying over the node's centre is not noticed here.
bool ScriptRunner::pointer_at(const std::string& path, std::string& error, Node*& node, float& x, float& y) {
  node = find(path);
  if (!node) {
    error = "no node at '" + path + "'";
    return false;
  }
  if (!node->active_in_tree()) {
    error = "node '" + path + "' is not active";
    return false;
  }
  const Vec2 s = engine_.world_to_screen(node->root(), node->world_rect().center());
  if (!on_screen(engine_, s)) {
    error = "node '" + path + "' is off the screen";
    return false;
  }
  x = s.x;
  y = s.y;
  return true;
}

// Returns false with the reason in `error`. Checks on arguments come before the action they guard,
// so a mistyped line is reported without having been half carried out.
bool ScriptRunner::run_line(const std::string& raw, std::string& error) {
  const std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return true;
  auto [cmd, rest] = head(line);
  Input& in = engine_.input();
  Node* node = nullptr;
  float x = 0, y = 0;
  long long n = 0;

  if (cmd == "scene") {
    if (!engine_.has_scene(rest)) {
      error = "no scene named '" + rest + "'";
      return false;
    }
    engine_.load_scene(rest);
    frames(2);  // the load happens at the end of the first; components start in the second
  } else if (cmd == "frames") {
    // The range is tested on the long long, before the cast to int below could cut the value.
    if (!parse_int(rest, n) || n < 0 || n > kMaxFrames) {
      error = "frames needs a count from 0 to " + std::to_string(kMaxFrames) + ", not '" + rest + "'";
      return false;
    }
    frames(int(n));
  } else if (cmd == "wait") {
    double s = 0;
    const double most = double(kMaxFrames) * frame_seconds;
    if (!parse_seconds(rest, s) || s > most) {
      error = "wait needs seconds from 0 to " + std::to_string(int(most)) + ", not '" + rest + "'";
      return false;
    }
    // A part of a frame counts as a whole one. The small subtraction absorbs division error: a
    // quotient of 30.0000000004 would otherwise round up to 31 frames instead of 30. Zero seconds
    // still gives zero frames.
    frames(int(std::ceil(s / frame_seconds - 1e-6)));
  } else if (cmd == "wait-network") {
    // Game time runs far ahead of the clock headless; a peer needs real
    // time to answer, so this one waits on the clock, a frame at a time.
    double s = 0;
    if (!parse_seconds(rest, s) || s > kMaxNetworkWait) {
      error = "wait-network needs seconds from 0 to " + std::to_string(int(kMaxNetworkWait)) + ", not '" + rest + "'";
      return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
    // The deadline is looked at between frames, so the wait may overrun by one frame and one
    // sleep. With 0 seconds no frame is run here and the command just checks that nothing is in
    // flight.
    while (engine_.http().pending() > 0 && std::chrono::steady_clock::now() < until) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again because the loop ends either way, by the last answer or by the deadline.
    if (const size_t left = engine_.http().pending(); left > 0) {
      error = "wait-network: " + std::to_string(left) + " request(s) still in flight after " + rest + " s";
      return false;
    }
    frames(2);  // what the answers start (a routine resumes the frame after)
  } else if (cmd == "tap" || cmd == "press") {
    if (!pointer_at(rest, error, node, x, y)) return false;
    in.pointer_down({x, y});
    // Press and release get a frame each, so the game sees them as separate events. After "press"
    // the pointer stays down until a "release" line, with "move" lines between them making a drag.
    frames(1);
    if (cmd == "tap") {
      in.pointer_up({x, y});
      frames(1);
    }
  } else if (cmd == "tap-label") {
    // tap-label PARENT TEXT [#k]: the k-th (default first) active widget below
    // PARENT that takes the pointer and whose label reads TEXT, in tree order.
    // Plain variables, not a structured binding: the walk below captures them.
    const auto [parent_arg, label_arg] = head(rest);
    const std::string parent_path = parent_arg;
    std::string label_text = label_arg;
    long long which = 0;
    // Splits off a trailing index, counted from 0: "Menu Play again #1" means the second widget
    // labelled "Play again" below Menu. Without a number after the "#", or without a blank before
    // it, the whole text stays the label.
    const auto sp = label_text.find_last_of(' ');
    if (sp != std::string::npos && label_text.size() > sp + 2 && label_text[sp + 1] == '#' &&
        parse_int(label_text.substr(sp + 2), which)) {
      label_text = trim(label_text.substr(0, sp));
    }
    Node* parent = find(parent_path);
    if (!parent) {
      error = "no node at '" + parent_path + "'";
      return false;
    }
    std::vector<Node*> matches;
    std::function<void(Node&)> walk = [&](Node& n) {
      // An inactive node, or one about to be destroyed, hides its whole subtree from the search.
      if (!n.active_in_tree() || n.destroy_pending()) return;
      bool target = false;
      for (const auto& c : n.components())
        if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && c->live() && t->takes_pointer()) target = true;
      if (target) {
        if (const Text* t = text_of(n); t && t->text == label_text) matches.push_back(&n);
        return;  // a button's own label, not the buttons inside it
      }
      for (const auto& ch : n.children()) walk(*ch);
    };
    walk(*parent);
    // The negative case is tested first, since a cast of -1 to size_t would give a huge index. Too
    // few matches fail here too, before the list is indexed.
    if (which < 0 || size_t(which) >= matches.size()) {
      error = "no widget #" + std::to_string(which) + " labelled '" + label_text + "' below '" + parent_path +
              "' (found " + std::to_string(matches.size()) + ")";
      return false;
    }
    const Vec2 at = engine_.world_to_screen(matches[size_t(which)]->root(),
                                            matches[size_t(which)]->world_rect().center());
    if (!on_screen(engine_, at)) {
      error = "the widget labelled '" + label_text + "' is off the screen";
      return false;
    }
    in.pointer_down(at);
    frames(1);
    in.pointer_up(at);
    frames(1);
  } else if (cmd == "move") {
    if (!pointer_at(rest, error, node, x, y)) return false;
    in.pointer_move({x, y});
    frames(1);
  } else if (cmd == "release") {
    // Lets go wherever the pointer is now, so a drag ends at the node the last "move" went to.
    in.pointer_up(in.position());
    frames(1);
  } else if (cmd == "key") {
    static const std::pair<const char*, Key> named[] = {{"enter", Key::enter}, {"tab", Key::tab},
                                                        {"back-tab", Key::back_tab}, {"left", Key::left},
                                                        {"right", Key::right}, {"up", Key::up},
                                                        {"down", Key::down}, {"space", Key::space},
                                                        {"settings", Key::settings}};
    bool known = true;
    // Back and erase have their own calls on the input, so they are handled apart from the table
    // of named keys.
    if (rest == "back") {
      in.back_key();
    } else if (rest == "erase") {
      in.erase_key();
    } else {
      known = false;
      for (const auto& [name, k] : named)
        if (rest == name) {
          in.key(k);
          known = true;
        }
    }
    if (!known) {
      error = "unknown key '" + rest + "' (back, erase, enter, tab, back-tab, left, right, up, down, space)";
      return false;
    }
    frames(1);
  } else if (cmd == "type") {
    // Blanks around the text were trimmed with the line; those inside it are typed as they stand.
    in.text_typed(rest);
    frames(1);
  } else if (cmd == "screenshot") {
    if (!screenshot) {
      error = "screenshots need the renderer";
      return false;
    }
    if (!screenshot(rest)) {
      error = "screenshot to '" + rest + "' failed";
      return false;
    }
  } else if (cmd == "set") {
    // The set commands run no frames themselves. A script that needs the game to react first has
    // to add a "frames" or "wait" line.
    auto [what, args] = head(rest);
    if (what == "store") {
      // The value may be missing, which stores an empty text. Anything that reads wholly as a
      // number becomes an integer, so "007" is kept as 7.
      auto [key, value] = head(args);
      if (key.empty()) {
        error = "set store needs a key";
        return false;
      }
      // A number is stored as an integer; one too large for the store's
      // integers is a mistake in the script, not a text.
      if (parse_int(value, n)) {
        if (n < INT_MIN || n > INT_MAX) {
          error = "set store " + key + ": " + value + " is outside the integers a store holds";
          return false;
        }
        if (!engine_.store().set_int(key, int(n))) {
          error = "set store " + key + ": the store refused the write";
          return false;
        }
      } else if (!engine_.store().set_text(key, value)) {
        error = "set store " + key + ": the store refused the write";
        return false;
      }
    } else if (what == "platform") {
      engine_.app().set_platform(args);
    } else if (what == "screen") {
      auto [w, h] = head(args);
      long long wi = 0, hi = 0;
      // The same bounds as the --size flag.
      if (!parse_int(w, wi) || !parse_int(h, hi) || wi < 100 || hi < 100 || wi > 8000 || hi > 8000) {
        error = "set screen needs a width and a height from 100 to 8000 pixels";
        return false;
      }
      engine_.set_screen_size({float(wi), float(hi)});
    } else if (what == "focus") {
      // As the window does when it is minimised or another window takes the focus.
      if (args != "true" && args != "false") {
        error = "set focus takes true or false";
        return false;
      }
      // The sense is inverted: focus false puts the engine in the background.
      engine_.set_background(args == "false");
    } else {
      error = "unknown set '" + what + "' (store, platform, screen, focus)";
      return false;
    }
  } else if (cmd == "dump") {
    if (rest == "tree")
      out_ << dump_text(dump_tree()) << "\n";
    else if (rest == "store")
      out_ << dump_text(dump_store()) << "\n";
    else if (rest == "log")
      out_ << dump_text(nlohmann::json(Log::get().lines())) << "\n";
    else {
      error = "unknown dump '" + rest + "' (tree, store, log)";
      return false;
    }
    // Flushed at once, so a program reading the output has the dump before the script moves on.
    out_.flush();
  } else if (cmd == "expect") {
    // Expectations compare once, against the present state, and do not wait for it to come true.
    // Frames needed for a change must be run by earlier lines.
    auto [what, args] = head(rest);
    if (what == "scene") {
      if (engine_.active_scene() != args) {
        error = "expected scene '" + args + "', found '" + engine_.active_scene() + "'";
        return false;
      }
    } else if (what == "text" || what == "color" || what == "value") {
      // The path ends at the first blank and the rest is the wanted value, which may itself
      // contain blanks or be empty.
      auto [path, want] = head(args);
      node = find(path);
      if (!node) {
        error = "expected " + what + " '" + want + "' at '" + path + "', found no node";
        return false;
      }
      std::string found;
      if (what == "text") {
        // Only "text" also looks below the node; "value" and "color" need the component on the
        // node itself. When it is absent, a phrase in brackets takes the place of the value, so
        // the mismatch message says what was lacking.
        const Text* t = text_of(*node);
        if (!t) {
          error = "expected text '" + want + "' at '" + path + "', found no text label";
          return false;
        }
        found = t->text;
      } else if (what == "value") {
        const InputField* f = node->get<InputField>();
        found = f ? f->value() : "(no input field)";
      } else {
        const Graphic* g = node->get<Graphic>();
        found = g ? color_hex(g->color) : "(no graphic)";
        if (want.size() == 7) found = found.substr(0, 7);  // "#rrggbb" ignores alpha
      }
      if (found != want) {
        error = "expected " + what + " '" + want + "' at '" + path + "', found '" + found + "'";
        return false;
      }
    } else if (what == "active") {
      auto [path, want] = head(args);
      if (want != "true" && want != "false") {
        error = "expect active needs true or false";
        return false;
      }
      node = find(path);
      // A missing node counts as inactive, so "active false" also passes once the node is gone.
      // The message below still tells the two cases apart.
      const bool active = node && node->active_in_tree() && !node->destroy_pending();
      if (active != (want == "true")) {
        error = "expected '" + path + "' active " + want + ", found " +
                (node ? (active ? "true" : "false") : "no node");
        return false;
      }
    } else if (what == "store") {
      auto [key, want] = head(args);
      // Tested apart from the comparison, so that an absent key is not mistaken for one holding an
      // empty text.
      if (!engine_.store().has(key)) {
        error = "expected store '" + key + "' = '" + want + "', found no such key";
        return false;
      }
      // Both kinds are compared as text, so the integer 5 and the text "5" each match a wanted
      // "5". The store dump does tell them apart.
      std::string found;
      for (const auto& e : engine_.store().entries())
        if (e.key == key) found = e.is_int ? std::to_string(e.int_value) : e.text_value;
      if (found != want) {
        error = "expected store '" + key + "' = '" + want + "', found '" + found + "'";
        return false;
      }
    } else if (what == "no-store") {
      if (engine_.store().has(args)) {
        error = "expected no store key '" + args + "', found one";
        return false;
      }
    } else if (what == "log") {
      if (!Log::get().contains(args)) {
        error = "expected a log line containing '" + args + "', found none";
        return false;
      }
    } else if (what == "url") {
      const auto& urls = engine_.app().opened_urls();
      // Only the latest link counts. With none opened, the placeholder is compared like a link, so
      // "expect url (none)" checks that nothing has been opened.
      const std::string found = urls.empty() ? "(none)" : urls.back();
      if (found != args) {
        error = "expected last opened link '" + args + "', found '" + found + "'";
        return false;
      }
    } else {
      error = "unknown expect '" + what + "' (scene, text, color, value, active, store, no-store, log, url)";
      return false;
    }
  } else {
    error = "unknown command '" + cmd + "'";
    return false;
  }
  return true;
}

// Returns 0 when each line passed and 1 at the first failure, leaving the rest unrun. An empty
// text passes.
int ScriptRunner::run_text(const std::string& text, const std::string& source) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments are counted too, so the number reported matches the one an editor
    // shows.
    ++number;
    std::string error;
    if (!run_line(line, error)) {
      err_ << source << ":" << number << ": " << error << "\n";
      err_.flush();
      return 1;
    }
  }
  return 0;
}

int ScriptRunner::run_file(const std::filesystem::path& file) {
  // Opened without blocking, a regular file of a sensible size only: a FIFO
  // or /dev/zero given as a script would hang or fill the memory.
  std::string why;
  const std::optional<std::string> text = read_small_file(file, 4 * 1024 * 1024, why);
  if (!text) {
    // An unreadable script gives the same result, 1, as a failing one; only the message differs,
    // having no line number.
    err_ << file.string() << ": cannot read the script" << (why.empty() ? "" : " (" + why + ")") << "\n";
    return 1;
  }
  return run_text(*text, file.string());
}

}  // namespace lumo
