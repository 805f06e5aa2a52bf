#pragma once
// Xlib reads the keyboard's Compose table (half a megabyte of text, a
// character at a time) whenever a program opens its input method, as SDL
// does while the video starts: about 15 ms of every start, more once the
// game's other threads run. Given a folder, it keeps the table it read there,
// compiled, and maps that the next time. The game gives it one of its own.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace lumo {

// The folder to name for the compiled table: none when the player has named
// one (`named`, the XCOMPOSECACHE variable's value) or keeps one in the home
// folder (~/.compose-cache, which Xlib then uses), or runs as root, for whom
// Xlib keeps only the system's; else cache/compose in the data folder.
std::optional<std::filesystem::path> compose_table_folder(const char* named, bool in_home, uid_t user,
                                                           const std::filesystem::path& data_dir);

// Names the folder (created, the player's only) in XCOMPOSECACHE for this
// process, before the video starts, and so for the programs it starts (a
// browser opened on a link), whose Xlib then keeps its table there too.
// A folder that cannot be made is logged and left out: the table is then
// read as before.
void keep_compose_table(const std::filesystem::path& data_dir);

}  // namespace lumo
