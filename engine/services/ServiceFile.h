#pragma once
// The phone services' stand-ins keep their state (open store transactions,
// pending reminders) in small JSON files of the data folder, outside the
// game's key-value store, which the game wipes. A file is replaced whole:
// written beside the old one, flushed, then renamed over it, so a kill in the
// middle leaves the old file or the new one, never half of either.
#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// The file's text; nullopt when it does not exist or cannot be read (not a
// regular file, or far larger than the game writes: said in the log).
std::optional<std::string> read_service_file(const std::filesystem::path& file);

// False (with a log line) when the file could not be replaced.
bool write_service_file(const std::filesystem::path& file, const std::string& text);

}  // namespace lumo
