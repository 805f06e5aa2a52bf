#pragma once
// The folder that holds the game's content (settings, colours, the step
// catalogue, pictures, sounds), found the same way from the build folder, an
// installed prefix or an unpacked package.
#include <filesystem>
#include <optional>

namespace lumo {

// The content folder installed with a program that lives in program_dir:
// <prefix>/share/lumo for <prefix>/bin/lumo (as the install rules lay it out).
std::filesystem::path installed_content_dir(const std::filesystem::path& program_dir);

// Where the content is: `flag` when given (--content-dir); else the folder
// installed beside the program, so any prefix works without configuration;
// else `built_dir`, the source tree's content/ (runs from the build folder).
// A folder counts only if it holds settings.toml, which every run reads.
// nullopt, with a log line naming what was tried, when there is none.
std::optional<std::filesystem::path> content_dir(const std::optional<std::filesystem::path>& flag,
                                                 const std::filesystem::path& program_dir,
                                                 const std::filesystem::path& built_dir = LUMO_CONTENT_DIR);

// The folder of the running program (through /proc/self/exe, so a symlink to
// the program leads to where it really lives); empty when it cannot be told.
std::filesystem::path program_dir();

}  // namespace lumo
