#include "game/shell/Dialog.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "game/shell/Layers.h"

using namespace lumo;

namespace game {

std::vector<Ref<Dialog>>& Dialog::open() {
  static std::vector<Ref<Dialog>> dialogs;
  return dialogs;
}

Dialog* Dialog::top() {
  auto& list = open();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Dialog* d = it->get(); d && d->live()) return d;
  return nullptr;
}

void Dialog::on_enable() {
  auto& list = open();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Dialog>& r) { return !r || r.get() == this; }),
             list.end());
  list.push_back(ref<Dialog>());
  restack();
}

void Dialog::on_disable() {
  auto& list = open();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Dialog>& r) { return !r || r.get() == this; }),
             list.end());
  restack();
}

// Each open dialog becomes a layer one above the dialog opened before it; the
// shades under the top one stay (they still take taps) but turn clear.
void Dialog::restack() {
  auto& list = open();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Dialog>& r) { return !r || !r->live(); }),
             list.end());
  for (size_t i = 0; i < list.size(); ++i) {
    Dialog& d = *list[i];
    if (Canvas* c = d.node().get<Canvas>()) c->sort_order = layers::dialogs + int(i);
    if (Image* shade = d.node().get<Image>()) shade->color = i + 1 == list.size() ? d.dim : Color::clear();
  }
}

}  // namespace game
