#include "engine/services/ClipboardShare.h"

#include <SDL.h>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/services/StandInViews.h"
#include "engine/widgets/Text.h"

namespace lumo {

namespace {

// Takes its notice away once its time is up, whatever scene it is over.
class ShareNotice : public Component {
 protected:
  void on_start() override {
    after(ClipboardShare::notice_seconds, [this] { node().destroy(); });
  }
};

}  // namespace

void ClipboardShare::share(const std::string& link, const std::string& title, const std::string& subject,
                           const std::string& text) {
  last_ = Request{link, title, subject, text};
  ++shares_;
  // A message app shows the text over the link, so that is how they are pasted.
  clipboard_ = text.empty() ? link : text + "\n" + link;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (SDL_SetClipboardText(clipboard_.c_str()) != 0)
      log_warning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
  }
  log_info("share: " + link);
  show_notice();
}

void ClipboardShare::show_notice() {
  if (Node* old = notice_.get()) old->destroy();
  Node& root = engine_.create_root("ShareNotice");
  root.rect.fill();
  root.add<Canvas>().sort_order = 900;
  engine_.keep_alive(root);  // a share may lead to a scene change; the notice stays its two seconds
  root.add<ShareNotice>();

  Node& pill = stand_in::box(root, "Pill", {0, 120}, {240, 54});
  pill.rect.anchor({0.5f, 0});
  Image& bg = pill.add<Image>();
  bg.color = Color::hex("#2b2d42eb");
  bg.corner_radius = 27;
  bg.shadow = 6;
  bg.catch_pointer = false;  // a notice never blocks the game under it

  stand_in::label(pill, "Text", notice_text, {0, 0}, {220, 48}, 20, Color::white()).bold = true;
  notice_ = root.ref();
}

}  // namespace lumo
