#pragma once
// Reading and replacing the small files of the data and content folders,
// where anyone may have put something else: a FIFO or a device would block
// the start for ever, a huge file would fill the memory, and a link at a
// temporary name would have its target overwritten.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// The whole file, opened without blocking; only a regular file (a link to
// one is followed) of at most `limit` bytes. nullopt otherwise, with `why`
// empty when there is no such file and saying what is wrong when there is.
std::optional<std::string> read_small_file(const std::filesystem::path& file, size_t limit, std::string& why);

// Writes `text` to a new file of a fresh name beside `file` (created with
// O_EXCL, so no existing name is followed or reused), syncs it and renames
// it over `file`: a kill leaves the old file or the new one, never half.
// Without `sync` a crash of the machine may leave it short or empty, which
// suits only a file its reader checks and can do without (a cache).
// False with `why` when the file could not be replaced.
bool replace_file(const std::filesystem::path& file, const std::string& text, std::string& why, bool sync = true);

}  // namespace lumo
