#include <gtest/gtest.h>

#include "engine/app/Links.h"
#include "engine/app/Log.h"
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

// The filter looks at where a link starts, not at what it merely contains,
// and decides on the scheme as written: "HTTPS://" is not one it opens.
TEST(LinksTest, OnlyLinksThatStartWithAKnownSchemeAreOpened) {
  Settings settings;
  ASSERT_TRUE(settings.load_text("[links]\nplay_store_web_host = \"play.example.org\"\n", ""));
  for (const char* refused : {"file:///x?https://a", "javascript:alert('https://x')", " https://a", "\thttps://a",
                              "HTTPS://example.org/", "Https://example.org/", "xhttps://example.org/",
                              "market:/details?id=a", "https:/example.org"})
    EXPECT_FALSE(web_form_of(refused, settings).has_value()) << refused;
  EXPECT_EQ(web_form_of("http://example.org/a", settings), "http://example.org/a");
  EXPECT_EQ(web_form_of("https://example.org/a", settings), "https://example.org/a");
}

// Every part a link is built from is checked: a line break, a space or an
// account ("user@") in a host, an account name or an id would reach the
// desktop's opener and split the log line.
TEST(LinksTest, PartsThatWouldChangeWhatALinkOpensAreRefused) {
  Settings settings;
  ASSERT_TRUE(settings.load_text(R"([links]
play_store_web_host = "play.example.org"
instagram_web_host = "evil@insta.example.org"
facebook_web_host = "fb.example.org"
)",
                                 ""));
  const char* refused[] = {
      "fb://page/1\r\nfile:///etc/shadow",
      "fb://group/9 8",
      "market://details?id=games.lumo\twords",
      "market://details?id=a&id=b",
      "instagram://user?username=lumo.games",  // its host setting carries an account
      "itms-apps://user@apps.apple.com/us/app/id42",
      "itms-apps://apps.apple.com/us/app/id42?x=1",
      "https://user@example.org/",
      "https://example.org:8080@evil.org/",
      "https://exa mple.org/",
      "https://example.org/a\nb",
  };
  for (const char* link : refused) {
    lumo::Log::get().clear();
    EXPECT_FALSE(web_form_of(link, settings).has_value()) << link;
    for (const auto& line : lumo::Log::get().lines())
      EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << "the log line stays one line: " << line;
  }
  // What goes into a web link's path or query is percent-encoded.
  EXPECT_EQ(web_form_of("https://example.org/بيت?q=\"a\"", settings),
            "https://example.org/%D8%A8%D9%8A%D8%AA?q=%22a%22");
  EXPECT_EQ(web_form_of("fb://page/lumo.games", settings), "https://fb.example.org/lumo.games");
}

// The rating prompt's link on the desktop: the software centre's page of the
// game's AppStream component, else the project's page; other stores' pages
// (the maker's other games) and every other link open as before.
TEST(LinksTest, TheGamesOwnStorePageOpensInTheSoftwareCentre) {
  Settings settings;
  ASSERT_TRUE(settings.load_text(R"([market]
android_package = "games.lumo.words"
ios_id = "id42"
[links]
play_store_web_host = "play.example.org"
appstream_id = "games.lumo.words"
project_page = "https://lumo.example.org/play"
)",
                                 ""));
  struct Case {
    const char* link;
    bool software_centre;
    const char* opens;
  };
  const Case cases[] = {
      {"market://details?id=games.lumo.words", true, "appstream:games.lumo.words"},
      {"itms-apps://apps.apple.com/us/app/id42", true, "appstream:games.lumo.words"},
      {"market://details?id=games.lumo.words", false, "https://lumo.example.org/play"},
      {"itms-apps://apps.apple.com/us/app/id42", false, "https://lumo.example.org/play"},
      {"market://details?id=games.lumo.colors", true, "https://play.example.org/store/apps/details?id=games.lumo.colors"},
      {"market://details?id=games.lumo.wordsx", true, "https://play.example.org/store/apps/details?id=games.lumo.wordsx"},
      {"itms-apps://apps.apple.com/us/app/id421", true, "https://apps.apple.com/us/app/id421"},
  };
  for (const Case& c : cases) {
    const auto got = desktop_form_of(c.link, settings, c.software_centre);
    ASSERT_TRUE(got.has_value()) << c.link;
    EXPECT_EQ(*got, c.opens) << c.link << (c.software_centre ? " with" : " without") << " a software centre";
  }
  // A component id that is no identifier is never put into a link.
  Settings odd;
  ASSERT_TRUE(odd.load_text(R"([market]
android_package = "games.lumo.words"
[links]
appstream_id = "a b"
project_page = "https://lumo.example.org/play"
)",
                            ""));
  EXPECT_EQ(desktop_form_of("market://details?id=games.lumo.words", odd, true), "https://lumo.example.org/play");
}
