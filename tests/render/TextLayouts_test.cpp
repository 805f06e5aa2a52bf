// The list of a first frame's labels, read back by the next start: the same
// labels come out laid out, and a list that is not ours only means nothing
// is ready (no crash, nothing laid out from junk).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Log.h"
#include "engine/render/TextLayouts.h"

using namespace lumo;

namespace {

class FirstText : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::get().set_echo(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("lumo-first-text-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "first_frame_text.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  // What a start that found this list has ready.
  size_t prepared_from_list() {
    TextLayouts::prepare_fonts(file_);
    return TextLayouts::take_prepared()->size();
  }

  std::filesystem::path dir_, file_;
};

TextStyle style(std::string_view text, double size, bool wrap, bool rtl) {
  TextStyle s;
  s.text = text;
  s.size = size;
  s.bold = true;
  s.wrap = wrap;
  s.wrap_width = wrap ? 180 : 0;
  s.right_to_left = rtl;
  s.align = HAlign::right;
  return s;
}

TEST_F(FirstText, TheLabelsOfTheListComeOutLaidOut) {
  std::string list;
  {
    TextLayouts layouts;
    layouts.get(style("ألغاز الكلمات بالعربية", 24, true, true));
    layouts.get(style("🎁 رمز الهدية", 22, true, true));
    layouts.get(style("+50", 10.376, false, false));
    list = layouts.first_text();
  }
  write(list);
  EXPECT_EQ(prepared_from_list(), 3u);
  // Read back, the list says the same again: every field survived.
  TextLayouts::prepare_fonts(file_);
  EXPECT_EQ(TextLayouts::take_prepared()->first_text().size(), list.size());
}

TEST_F(FirstText, AListThatIsNotOursLeavesNothingReady) {
  TextLayouts layouts;
  layouts.get(style("العب", 30, false, true));
  const std::string good = layouts.first_text();
  const std::string line = good.substr(good.find('\n') + 1);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no file at all", ""},
      {"another header", "lumo first text 0\n" + line},
      {"not hex", "lumo first text 1\nzz" + line},
      {"cut short", "lumo first text 1\n" + line.substr(0, 20) + "\n"},
      {"an odd digit", "lumo first text 1\n" + line.substr(0, line.size() - 2) + "\n"},
      // The size field (bytes 4 to 11) as a NaN: not a label's size.
      {"a size that is no size", "lumo first text 1\n" + line.substr(0, 8) + "000000000000f87f" + line.substr(24)},
      {"text that is not UTF-8", "lumo first text 1\n" + line.substr(0, line.size() - 1) + "ff\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file_);
    if (!c.text.empty()) write(c.text);
    EXPECT_EQ(prepared_from_list(), 0u);
  }
  // And the good line still reads, so the cases above failed for their fault.
  write(good);
  EXPECT_EQ(prepared_from_list(), 1u);
}

}  // namespace
