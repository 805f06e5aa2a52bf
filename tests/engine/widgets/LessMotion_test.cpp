// Less motion: every tween plays as a fade of the same length, the node
// never grows, moves or beats; a burst of particles flies not at all. With
// the choice off they play as they always did.
#include <gtest/gtest.h>

#include "engine/app/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/ParticleEffect.h"
#include "support/TestEngine.h"

namespace {

TEST(LessMotion, TweensFadeAndParticlesStayStill) {
  for (const bool less : {false, true}) {
    SCOPED_TRACE(less ? "less motion" : "as designed");
    lumo::Engine engine(lumo::test::test_config());
    engine.preferences().set_less_motion(less);
    lumo::Node& n = engine.create_root("Panel");
    auto& anim = n.add<lumo::Animation>();
    auto& burst = n.add<lumo::ParticleEffect>();
    burst.count = 12;
    engine.frame(1 / 30.0f);
    for (const char* name : {"pop", "slide", "pulse", "fade"}) {
      SCOPED_TRACE(name);
      const lumo::Vec2 rest = n.rect.pos;
      ASSERT_TRUE(anim.play(name));
      EXPECT_EQ(anim.current(), less ? "fade" : name);
      engine.frame(anim.duration / 3);
      if (less) {
        EXPECT_FLOAT_EQ(n.scale, 1.0f);
        EXPECT_EQ(n.rect.pos, rest);
        EXPECT_LT(n.alpha, 1.0f) << "it fades in instead";
      }
      engine.frame(anim.duration);
      EXPECT_FALSE(anim.playing()) << "the same length either way";
    }
    burst.play();
    EXPECT_EQ(burst.particles().empty(), less);
  }
}

}  // namespace
