/*
 * Edits a one-line value while the field has focus. Typed and erased input is gathered into a copy
 * and goes through set_value, which limits it, refreshes the label and placeholder, then notifies.
 */
#include "engine/widgets/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/widgets/Text.h"

namespace lumo {

namespace {
size_t utf8_length(const std::string& s) {
  size_t n = 0;
  // Continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
void utf8_pop_back(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = s.back();
    s.pop_back();
    // Stops after removing the lead byte, so no partial character remains.
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

bool InputField::focused() const { return engine().events().focused() == this; }

void InputField::set_value(std::string v) {
  if (max_length > 0)
    while (utf8_length(v) > max_length) utf8_pop_back(v);
  // Compared after trimming, so typing into a full field sends no notification.
  if (v == value_) return;
  value_ = std::move(v);
  refresh();
  if (on_value_changed) on_value_changed(value_);
}

void InputField::on_click() { engine().events().set_focus(this); }

void InputField::on_start() { refresh(); }

void InputField::on_update() {
  if (!focused()) return;
  const Input& in = engine().input();
  if (in.typed().empty() && in.erased() == 0) return;
  std::string v = value_;
  // Erasures apply to the old value before this frame's typed text is added.
  for (int i = 0; i < in.erased(); ++i) utf8_pop_back(v);
  for (char c : in.typed())
    if (c != '\n' && c != '\r') v += c;  // one line only
  set_value(v);
}

void InputField::refresh() {
  if (label) label->text = value_;
  if (placeholder) placeholder->node().set_active(value_.empty());
}

void InputField::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["value"] = value_;
}

}  // namespace lumo
