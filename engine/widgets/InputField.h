#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerTarget.h"

namespace lumo {

class Text;

// A one-line text entry. A tap gives it the keyboard focus; typed text and
// the erase key reach it through the input state.
class InputField : public Component, public PointerTarget {
 public:
  Ref<Text> label;        // shows the value
  Ref<Text> placeholder;  // shown while the value is empty
  size_t max_length = 0;  // in characters; 0 means no limit
  std::function<void(const std::string&)> on_value_changed;

  const std::string& value() const { return value_; }
  void set_value(std::string v);  // fires on_value_changed when it changes
  bool focused() const;
  bool busy() const override { return focused(); }  // its caret blinks

  void on_click() override;
  const char* kind() const override { return "input_field"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_update() override;
  void on_start() override;

 private:
  void refresh();
  std::string value_;
};

}  // namespace lumo
