#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/script/ScriptRunner.h"
#include "support/TestEngine.h"

using namespace lumo;

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { register_demo_scenes(engine); }
  Engine engine{test::test_config()};
  std::ostringstream out, err;
  ScriptRunner runner{engine, out, err};
};

TEST_F(ScriptTest, DemoScriptPasses) {
  EXPECT_EQ(runner.run_file(LUMO_TEST_DIR "/demo/demo.lumo"), 0) << err.str();
  const auto store = nlohmann::json::parse(out.str());
  EXPECT_EQ(store["taps"], 10);
}

TEST_F(ScriptTest, FailedExpectNamesItsLineWhatWasExpectedAndWhatWasFound) {
  EXPECT_EQ(runner.run_file(LUMO_TEST_DIR "/demo/failing.lumo"), 1);
  EXPECT_NE(err.str().find("failing.lumo:4: expected text 'النقرات: 7' at 'Canvas/Count', found 'النقرات: 0'"),
            std::string::npos)
      << err.str();
}

TEST_F(ScriptTest, BadLinesFailClearly) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"scene Nowhere", "no scene named 'Nowhere'"},
      {"tap Canvas/Missing", "no node at 'Canvas/Missing'"},
      {"tap Canvas/Panel", "not active"},
      {"frames many", "frames needs a count"},
      {"expect store nothing 1", "found no such key"},
      {"expect active Canvas/TapButton false", "active false, found true"},
      {"tap-label Canvas لا شيء", "no widget #0 labelled 'لا شيء' below 'Canvas' (found 0)"},
      {"tap-label Canvas انقر هنا #1", "no widget #1 labelled 'انقر هنا'"},
  };
  ASSERT_EQ(runner.run_text("scene Demo\n"), 0);
  for (const auto& c : cases) {
    err.str("");
    EXPECT_EQ(runner.run_text(c.line, "t"), 1) << c.line;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << " -> " << err.str();
  }
}

TEST_F(ScriptTest, TapLabelFindsAWidgetByWhatItShows) {
  EXPECT_EQ(runner.run_text("scene Demo\ntap-label Canvas انقر هنا\nexpect store taps 1\n"), 0) << err.str();
}

TEST_F(ScriptTest, PathsUseNamesAndChildIndicesAndTheTreeDumpShowsWidgets) {
  ASSERT_EQ(runner.run_text("scene Demo\n"), 0);
  Node* second = runner.find("Canvas/Row/#1/Letter");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->parent()->name, "و");
  // A starred name is found at any depth, the first in tree order; a miss is nothing.
  EXPECT_EQ(runner.find("Canvas/*Letter"), runner.find("Canvas/Row/#0/Letter"));
  EXPECT_EQ(runner.find("Canvas/*و/Letter"), second);
  EXPECT_EQ(runner.find("Canvas/*NoSuchNode"), nullptr);
  const auto tree = runner.dump_tree();
  bool saw_button = false;
  for (const auto& n : tree) {
    if (n["path"] != "Canvas/TapButton") continue;
    saw_button = true;
    EXPECT_EQ(n["active"], true);
    EXPECT_EQ(n["rect"], nlohmann::json({-110, -35, 220, 70}));
    EXPECT_EQ(n["widgets"][0]["color"], "#3fa34dff");
    EXPECT_EQ(n["widgets"][1]["interactable"], true);
  }
  EXPECT_TRUE(saw_button);
}

}  // namespace
