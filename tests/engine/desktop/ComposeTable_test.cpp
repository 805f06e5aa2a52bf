#include "engine/desktop/ComposeTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ComposeTable, TheGameNamesAFolderOnlyWhereXlibWouldUseItAndThePlayerNamedNone) {
  const std::filesystem::path data = "/home/p/.local/share/lumo";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, 1000, data), data / "cache/compose");
  EXPECT_EQ(lumo::compose_table_folder("/home/p/mine", 1000, data), std::nullopt) << "the player's own folder";
  EXPECT_EQ(lumo::compose_table_folder("", 1000, data), std::nullopt) << "named empty is still named";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, 0, data), std::nullopt) << "root: Xlib keeps only the system's";
}

}  // namespace
