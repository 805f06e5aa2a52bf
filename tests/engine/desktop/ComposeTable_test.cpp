#include "engine/desktop/ComposeTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ComposeTable, TheGameNamesAFolderOnlyWhereXlibWouldUseItAndThePlayerNamedNone) {
  const std::filesystem::path cache = "/home/p/.cache/lumo";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, 1000, cache), cache / "compose");
  EXPECT_EQ(lumo::compose_table_folder("/home/p/mine", 1000, cache), std::nullopt) << "the player's own folder";
  EXPECT_EQ(lumo::compose_table_folder("", 1000, cache), std::nullopt) << "named empty is still named";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, 0, cache), std::nullopt) << "root: Xlib keeps only the system's";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, 1000, {}), std::nullopt) << "no home";
}

}  // namespace
