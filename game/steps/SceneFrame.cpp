#include "game/steps/SceneFrame.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "game/shell/GameData.h"
#include "game/shell/Manger_base.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"
#include "game/steps/CameraScript.h"

using namespace lumo;

namespace game {

namespace {

// What the background shows where the material's blend cannot be painted: its
// middle colour. In the first scene the base controller has not filled the
// material yet, but the configuration record it made is already there.
Color backdrop_fallback(Engine& e) {
  const Manger_base* base = Manger_base::instance;
  if (base && base->material && base->material->has("_ColorB")) return base->material->color("_ColorB");
  if (const GameData* data = e.find_one<GameData>()) return data->ColorB;
  return theme::accent;
}

}  // namespace

SceneFrame build_scene_frame(Engine& e, const std::string& scene, bool ui_camera) {
  Node& cam_node = e.create_root("Camera");
  Camera& cam = cam_node.add<Camera>();
  cam.background = theme::backdrop;
  cam_node.add<CameraScript>();

  Camera* canvas_camera = &cam;
  if (ui_camera) {
    Node& ui_node = e.create_root("UiCamera");
    Camera& ui = ui_node.add<Camera>();
    ui.is_main = false;
    ui.background = theme::backdrop;
    ui_node.add<CameraScript>();
    canvas_camera = &ui;
  }

  Node& canvas = e.create_root(scene);
  canvas.rect.fill();
  canvas.add<Canvas>().camera = canvas_camera->ref<Camera>();

  Image& bg = ui::panel(canvas, "Background", {0, 0}, {0, 0}, backdrop_fallback(e));
  bg.node().rect.fill();
  bg.catch_pointer = false;
  if (Manger_base::instance) bg.material = Manger_base::instance->material;
  return {cam, canvas};
}

void add_backdrop_decor(Node& canvas) {
  Node& decor = canvas.add_child("Decor");
  decor.rect.fill();
  struct Spot {
    Vec2 anchor, pos;
    float size, alpha;
  };
  // Big soft discs near the edges, a few small ones towards the middle. None
  // crosses the left or right edge: in a window wider than the frame the
  // sides continue the frame's edge, and a disc cut there would show a seam.
  const Spot spots[] = {
      {{0, 1}, {96, -190}, 180, 0.10f},  {{1, 1}, {-64, -330}, 120, 0.09f}, {{1, 0.5f}, {-78, 60}, 148, 0.08f},
      {{0, 0.5f}, {70, -120}, 132, 0.08f}, {{0, 0}, {104, 110}, 200, 0.09f}, {{1, 0}, {-74, 40}, 140, 0.10f},
      {{0.5f, 1}, {-120, -250}, 26, 0.22f}, {{0.5f, 1}, {140, -420}, 18, 0.25f}, {{0.5f, 0.5f}, {-160, 140}, 14, 0.3f},
      {{0.5f, 0.5f}, {170, -60}, 22, 0.22f}, {{0.5f, 0}, {-150, 300}, 16, 0.28f}, {{0.5f, 0}, {120, 210}, 28, 0.2f},
  };
  int i = 0;
  for (const Spot& s : spots) {
    Image& dot = ui::panel(decor, "dot" + std::to_string(i++), s.pos, {s.size, s.size}, Color{1, 1, 1, s.alpha});
    dot.sprite = Sprite::circle;
    dot.catch_pointer = false;
    dot.node().rect.anchor(s.anchor);
  }
}

}  // namespace game
