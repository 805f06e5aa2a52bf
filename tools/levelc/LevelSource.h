#pragma once
// One step's source, whatever its puzzle type: the "type:" line that opens
// it, and what its type's compiler makes of it. Adding a puzzle type to the
// compiler is one compile function and one line in the table of
// LevelSource.cpp.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"
#include "SourceText.h"

namespace levelc {

// What a source compiles into: the level record as the catalogue's "json"
// text, and the pictures it needs by resource path under the content folder,
// without ".png" ("type1/web6/img2").
struct CompiledStep {
  std::string json;
  std::vector<std::pair<std::string, PictureSpec>> pictures;
};

// One type's compiler: every type's has this shape. It is handed a source
// whose opening "type:" line names its type (the dispatcher checked it),
// reads it with a SourceReader, reports every problem it finds to `diag`,
// and returns nothing when there is one. `step` is the step the level is
// for: it names the pictures and seeds any shuffle.
using CompileSource = std::optional<CompiledStep> (*)(const std::string& text, int step, Diagnostics& diag);

struct SourceType {
  int type;          // the plan's type code
  const char* name;  // what the source's "type:" line says
  CompileSource compile;
};

// Nothing for a type code the compiler has no source format for.
const SourceType* source_type(int type);
const SourceType* source_type_named(const std::string& name);
// Every type the compiler knows, in type-code order.
const std::vector<SourceType>& source_types();

// The value of the source's "type:" line (the first line that is neither
// blank nor a comment); empty when it has none. `line` is set to its number.
std::string declared_type(const std::string& text, int& line);

}  // namespace levelc
