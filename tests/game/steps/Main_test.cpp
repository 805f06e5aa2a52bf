/*
 * Plays the main menu and the end scene through scripted taps, keys and waits, then compares what
 * the engine recorded: opened URLs, sound cues, the last share, camera sizes and the active scene.
 * What a scene depends on, such as the stored frontier, the platform or the screen size, is set
 * before that scene is loaded. The camera and decoration tests also cover the map scene.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/services/ClipboardShare.h"
#include "engine/widgets/Camera.h"
#include "game/steps/CameraScript.h"
#include "game/steps/MainBtns.h"
#include "StepsFixture.h"

using namespace lumo;
using game::MainBtns;

namespace {

class MainTest : public test::StepsFixture {
 protected:
  // Looked up on each call, so that after a scene load the caller gets the component of the scene
  // now running. The result is dereferenced unchecked, so Main must be loaded first.
  MainBtns& btns() { return *engine.find_one<MainBtns>(); }
  // The cast to a reference throws std::bad_cast if the engine runs with another share service.
  ClipboardShare& sheet() { return dynamic_cast<ClipboardShare&>(engine.share()); }
  std::string last_url() {
    const auto& urls = engine.app().opened_urls();
    // Calling back() on an empty list is undefined, so no opened link reads as an empty string.
    return urls.empty() ? "" : urls.back();
  }
};

TEST_F(MainTest, OtherGamesAndSharePanelsFromStepSix) {
  struct Case {
    int frontier;
    bool shown;
  };
  // 5 and 6 are the two sides of the threshold; 1 and 40 show that the answer holds further away
  // from it.
  for (const Case c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{40, true}}) {
    SCOPED_TRACE(c.frontier);
    store().set_int("step", c.frontier);
    run("scene Main");
    EXPECT_EQ(btns().panel_my_game->active_self(), c.shown);
    EXPECT_EQ(btns().panel_share_game->active_self(), c.shown);
  }
}

TEST_F(MainTest, PlayOpensTheMapWithAClick) {
  run("scene Main\ntap Main/Menu/Play\nframes 1\nexpect scene Map");
  EXPECT_EQ(last_cue(), "sounds/click_square");
}

TEST_F(MainTest, OutsideLinksByPlatform) {
  struct Case {
    const char* button;  // under Main/Menu
    const char* android;
    const char* ios;
    // Whether the tap also plays the click cue; the store link is expected to open silently.
    bool click;
  };
  const Case cases[] = {
      {"Links/FacebookGroup", "fb://group/200090000000002", "https://www.facebook.com/groups/200090000000002", true},
      {"Links/Instagram", "instagram://user?username=lumo.games", "https://www.instagram.com/lumo.games", true},
      {"Links/Facebook", "fb://page/100090000000001", "https://www.facebook.com/lumo.games", true},
      {"Links/Store", "market://details?id=games.lumo.words", "itms-apps://apps.apple.com/us/app/id6470000001", false},
      // Every other game opens the same App Store page on iOS.
      {"panel_my_game/game0", "market://details?id=games.lumo.colors", "itms-apps://apps.apple.com/us/app/id6470000002", true},
      {"panel_my_game/game1", "market://details?id=games.lumo.numbers", "itms-apps://apps.apple.com/us/app/id6470000002", true},
      {"panel_my_game/game2", "market://details?id=games.lumo.quiz", "itms-apps://apps.apple.com/us/app/id6470000002", true},
  };
  // 6 is the lowest frontier at which panel_my_game is shown, and three of the buttons tapped
  // below sit in it.
  store().set_int("step", 6);
  for (const char* platform : {"android", "ios"}) {
    run(std::string("set platform ") + platform + "\nscene Main");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(platform) + " " + c.button);
      // The last cue alone can't show silence, since it may still be the click of an earlier tap.
      // Counting the cues around the tap shows whether this one added any.
      const size_t cues_before = cues().size();
      run(std::string("tap Main/Menu/") + c.button);
      EXPECT_EQ(last_url(), std::string(platform) == "ios" ? c.ios : c.android);
      EXPECT_EQ(cues().size(), cues_before + (c.click ? 1 : 0));
      if (c.click) {
        EXPECT_EQ(last_cue(), "sounds/click_square");
      }
    }
  }
}

TEST_F(MainTest, TryMyGameOutsideTheThreeOnlyClicks) {
  run("scene Main");
  const size_t urls = engine.app().opened_urls().size();
  const size_t cues_before = cues().size();
  // The ids with a link are 0 to 2, so these are the nearest values outside on both sides. The
  // method is called directly, and each call must add one cue and no URL.
  for (int id : {3, -1}) btns().try_my_game(id);
  EXPECT_EQ(engine.app().opened_urls().size(), urls);
  EXPECT_EQ(cues().size(), cues_before + 2);
  EXPECT_EQ(last_cue(), "sounds/click_square");
}

TEST_F(MainTest, ShareSendsTheStoreLinkAndTheGameTextsAndShowsANotice) {
  struct Case {
    const char* platform;
    const char* link;
  };
  const Case cases[] = {
      {"android", "https://play.google.com/store/apps/details?id=games.lumo.words"},
      {"ios", "https://apps.apple.com/app/id6470000001"},
  };
  store().set_int("step", 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    run(std::string("set platform ") + c.platform + "\nscene Main\ntap Main/Menu/panel_share_game/Share");
    // Stops the test here if nothing was shared, because the lines below dereference the optional.
    ASSERT_TRUE(sheet().last().has_value());
    EXPECT_EQ(sheet().last()->link, c.link);
    EXPECT_EQ(sheet().last()->title, "جرّبوا هذه اللعبة الرائعة");
    EXPECT_EQ(sheet().last()->subject, "لعبة مشوقة");
    EXPECT_EQ(sheet().last()->text, "تعالَوا حمِّلوا هذه اللعبة الرائعة");
    EXPECT_EQ(sheet().clipboard_text(), std::string("تعالَوا حمِّلوا هذه اللعبة الرائعة\n") + c.link);
    EXPECT_EQ(last_cue(), "sounds/click_square");
    // The notice must still be up after 1.9 s and gone 0.2 s later, which places its end between
    // about 1.9 and 2.1 s.
    run("expect text ShareNotice/Pill/Text تم نسخ الرابط\nwait 1.9\nexpect active ShareNotice true");
    run("wait 0.2\nexpect active ShareNotice false");
  }
  // One share for each platform: the count carries on across the scene loads within this test.
  EXPECT_EQ(sheet().shares(), 2);
}

TEST_F(MainTest, CameraFitsTheDesignFrame) {
  struct Case {
    int width, height;
    float size;
  };
  // The sizes agree with the larger of 448 and 207 * height / width. For 1080 x 2400 that is 207 *
  // 2400 / 1080 = 460, while 1080 x 1920 gives 368 and so stays at 448.
  const Case cases[] = {{1080, 1920, 448}, {1080, 2400, 460}, {414, 896, 448}, {1440, 1440, 448}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_NEAR(game::CameraScript::fitted_size({float(c.width), float(c.height)}), c.size, 1e-3);
    for (const char* scene : {"Main", "Map", "finsh"}) {
      run("set screen " + std::to_string(c.width) + " " + std::to_string(c.height) + "\nscene " + scene);
      EXPECT_NEAR(engine.main_camera()->ortho_size, c.size, 1e-3) << scene;
      // The map's widgets are seen through their own camera, fitted the same way.
      if (Node* map = at("Map")) {
        EXPECT_NEAR(engine.camera_for(*map)->ortho_size, c.size, 1e-3);
      }
    }
  }
}

TEST_F(MainTest, BackKeyQuitsFromTheMenu) {
  run("scene Main\nkey back\nframes 1");
  EXPECT_TRUE(engine.app().quit_requested());
  EXPECT_EQ(engine.active_scene(), "Main");
}

TEST_F(MainTest, EndSceneCelebratesAndLeadsHome) {
  run("scene Main");
  // Put there by hand so that the empty title checked after the load shows that the old text was
  // removed, not that there was none.
  base().text_step_type->text = "100 - أربع صور";
  run("scene finsh\nexpect text finsh/Title مبروك!\nexpect active finsh/Back true");
  EXPECT_EQ(title(), "") << "no step title over the celebration";
  // The confetti keeps coming while the player looks.
  const Node& burst = *at("finsh/Burst0");
  // Read before the wait, so that a higher count afterwards proves that the burst played again
  // within those six seconds.
  const int plays = burst.get<ParticleEffect>()->plays();
  run("wait 6");
  EXPECT_GT(burst.get<ParticleEffect>()->plays(), plays);
  // Unlike on the menu, the back key here opens the quit panel and the scene stays. The panel is
  // answered with No before the scene's own Back button is tapped.
  run("key back\nframes 1\nexpect active Manger_base/panel_Qut true\nexpect scene finsh");
  run("tap Manger_base/panel_Qut/Card/No\ntap finsh/Back\nframes 1\nexpect scene Main");
}

}  // namespace

namespace {

// In a window wider than the portrait frame the sides continue the frame's
// left and right edges; a decoration cut by an edge would run on there as a
// seam, so none reaches either edge, in any scene that has them.
TEST_F(MainTest, NoDecorationReachesTheFramesSides) {
  for (const char* scene : {"Main", "Map", "finsh"}) {
    SCOPED_TRACE(scene);
    run(std::string("scene ") + scene);
    const Node* decor = runner.find(std::string(scene) + "/Decor");
    ASSERT_NE(decor, nullptr);
    // Without a decoration the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(decor->children().empty());
    for (const auto& dot : decor->children()) {
      const WorldRect r = dot->world_rect();
      // The frame is 414 wide around x = 0, so its sides are at -207 and 207. The comparisons are
      // strict: a dot 10 wide at x = 197 ends exactly on the right edge and fails.
      EXPECT_GT(r.x, -207.f) << dot->name;
      EXPECT_LT(r.x + r.w, 207.f) << dot->name;
    }
  }
}

}  // namespace
