/*
 * Checks when the game picks its own folder for Xlib's compose cache. The first call gets one;
 * each later call changes a single argument and gets nullopt, which leaves the choice to the
 * player's setting or to Xlib.
 */
#include "engine/desktop/ComposeTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ComposeTable, TheGameNamesAFolderOnlyWhereXlibWouldUseItAndThePlayerNamedNone) {
  const std::filesystem::path data = "/home/p/.local/share/lumo";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, false, 1000, data), data / "cache/compose");
  EXPECT_EQ(lumo::compose_table_folder("/home/p/mine", false, 1000, data), std::nullopt) << "the player's own folder";
  EXPECT_EQ(lumo::compose_table_folder("", false, 1000, data), std::nullopt) << "named empty is still named";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, true, 1000, data), std::nullopt) << "~/.compose-cache is used";
  EXPECT_EQ(lumo::compose_table_folder(nullptr, false, 0, data), std::nullopt) << "root: Xlib keeps only the system's";
}

}  // namespace
