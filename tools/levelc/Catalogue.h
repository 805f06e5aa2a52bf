#pragma once
// The whole content build: the plan of 100 step types, every step's level
// source, the step catalogue and the crossword pictures.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace levelc {

inline constexpr int kSteps = 100;

// The type codes of content/levels/plan.txt, in step order. Errors name the
// file and line.
std::vector<int> read_plan(const std::filesystem::path& plan, std::vector<std::string>& errors);

// Reads content/levels/ and writes out/steps/catalogue.json and
// every picture under out/type<N>/. Nothing is written when any source has an
// error; every error goes to `err`. Returns the program's exit code.
int build_content(const std::filesystem::path& content, const std::filesystem::path& out, std::ostream& log,
                  std::ostream& err);

// Compiles one source (of any type) and prints its level record (the catalogue's
// "json" text) to `log`; with `pictures` set, draws its pictures there as
// their resource paths (type1/web<step>/img<k>.png, ...).
int compile_one(const std::filesystem::path& source, int step, const std::filesystem::path& pictures,
                std::ostream& log, std::ostream& err);

}  // namespace levelc
