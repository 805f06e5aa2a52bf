#pragma once
// A material shared by several images: named shader colours. The game's
// background shader paints a vertical blend of "_ColorA" (top), "_ColorB"
// (middle) and "_ColorC" (bottom).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace lumo {

class Material {
 public:
  void set_color(const std::string& name, Color c) { colors_[name] = c; }
  Color color(const std::string& name, Color def = Color::white()) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? def : it->second;
  }
  bool has(const std::string& name) const { return colors_.count(name) != 0; }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace lumo
