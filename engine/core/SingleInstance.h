#pragma once
// A controller of which one lives for the whole run, reached through the
// class-wide `instance`. The first one created wins and is kept alive across
// scene loads; a copy that a later scene brings destroys itself.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace lumo {

template <class T>
class SingleInstance : public Component {
 public:
  static inline T* instance = nullptr;

 protected:
  // Call first thing in on_create; false means this copy is on its way out.
  bool claim() {
    if (instance && instance != this) {
      node().destroy();
      return false;
    }
    instance = static_cast<T*>(this);
    engine().keep_alive(node().root());
    return true;
  }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace lumo
