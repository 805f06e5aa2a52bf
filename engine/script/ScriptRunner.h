#pragma once
// Drives the engine from a line-based script with a fixed frame clock: how
// tests, the autoplay player and anyone checking the game play it headless.
// The language is described in the README.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lumo {

class Engine;
class Node;

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err);

  float frame_seconds = 1.0f / 30;
  // Draws the current frame into a PNG; set by the program when a renderer exists.
  std::function<bool(const std::string& file)> screenshot;

  // 0 when every line ran and every expect held; 1 at the first failed
  // expect or bad line (the run stops there).
  int run_file(const std::filesystem::path& file);
  int run_text(const std::string& text, const std::string& source = "script");
  // One line; false with `error` set when it failed.
  bool run_line(const std::string& line, std::string& error);

  void frames(int n);
  // PATH: names from a root of the active scene or of a kept-alive object,
  // joined by '/', with "#i" for the i-th child.
  Node* find(const std::string& path) const;
  // The path that find() takes back to this node.
  static std::string path_of(const Node& node);
  nlohmann::json dump_tree() const;
  nlohmann::json dump_store() const;

 private:
  bool pointer_at(const std::string& path, std::string& error, Node*& node, float& x, float& y);
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace lumo
