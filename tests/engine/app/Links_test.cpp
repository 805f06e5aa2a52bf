#include <gtest/gtest.h>

#include "engine/app/Links.h"
#include "engine/app/Settings.h"

using namespace lumo;

TEST(LinksTest, AppLinksOpenTheirWebForm) {
  Settings settings;
  ASSERT_TRUE(settings.load_text(R"([links]
play_store_web_host = "play.example.org"
instagram_web_host = "insta.example.org"
facebook_web_host = "fb.example.org"
)",
                                 ""));
  const std::pair<const char*, const char*> cases[] = {
      {"market://details?id=games.lumo.words", "https://play.example.org/store/apps/details?id=games.lumo.words"},
      {"instagram://user?username=lumo.games", "https://insta.example.org/lumo.games"},
      {"fb://page/1234", "https://fb.example.org/1234"},
      {"fb://group/987", "https://fb.example.org/groups/987"},
      {"itms-apps://apps.apple.com/us/app/id42", "https://apps.apple.com/us/app/id42"},
      {"https://example.org/a?b=c", "https://example.org/a?b=c"},
  };
  for (const auto& [link, web] : cases) {
    auto got = web_form_of(link, settings);
    ASSERT_TRUE(got.has_value()) << link;
    EXPECT_EQ(*got, web) << link;
  }
  // Anything else is not handed to the desktop's opener at all.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "sms:123", ""})
    EXPECT_FALSE(web_form_of(refused, settings).has_value()) << refused;
}
