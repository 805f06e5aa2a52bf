#pragma once
// A running game for tests: the real shell, and stand-in scenes under the
// names the game uses, each with one node named after the scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/Store.h"
#include "game/Shell.h"
#include "game/shell/SoundsManger.h"
#include "support/TestEngine.h"

namespace lumo::test {

class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(EngineConfig config = test_config()) : engine(std::move(config)) {}
  void SetUp() override {
    for (const char* name : {"Main", "Map", "Game1", "Game2", "Game4", "Game6", "Game7", "Game8", "finsh"})
      if (!engine.has_scene(name))
        engine.register_scene(name, [name](Engine& e) {
          game::build_shell(e);
          e.create_root(name);
        });
  }
  // Runs script lines; fails the test with the runner's message.
  void run(const std::string& script) {
    err.str("");
    ASSERT_EQ(runner.run_text(script, "test"), 0) << err.str();
  }
  Store& store() { return engine.store(); }
  // The cues played on the shared sound player, oldest first.
  std::vector<std::string> cues() {
    std::vector<std::string> out;
    for (const auto& p : game::SoundsManger::instance->audioSource->history()) out.push_back(p.path);
    return out;
  }
  std::string last_cue() {
    auto c = cues();
    return c.empty() ? "" : c.back();
  }

  Engine engine;
  std::ostringstream out, err;
  ScriptRunner runner{engine, out, err};
};

}  // namespace lumo::test
