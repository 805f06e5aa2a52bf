#pragma once
// The folder that holds the player's data (the store, the services' files).
#include <filesystem>
#include <optional>

namespace lumo {

// override_dir when given (the --data-dir flag), else $XDG_DATA_HOME/lumo,
// else ~/.local/share/lumo. Created if absent, readable by the player only
// (0700). A folder that cannot be created is logged and still returned; the
// store then keeps the game's data in memory.
std::filesystem::path data_dir(const std::optional<std::filesystem::path>& override_dir);

}  // namespace lumo
