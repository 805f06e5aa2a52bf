/*
 * Sets up a puzzle scene's surroundings, with the shell built before the camera and the canvas
 * root that draws through it, and hangs the top band from the screen's upper edge.
 */
#include "game/puzzles/PuzzleScene.h"

#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/shell/Shell.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::puzzle_scene {

Node& root(Engine& e, const std::string& scene) {
  build_shell(e);
  Node& cam = e.create_root("Camera");
  Camera& camera = cam.add<Camera>();
  camera.background = theme::backdrop;
  Node& r = e.create_root(scene);
  r.rect.fill();
  r.add<Canvas>().camera = camera.ref<Camera>();
  return r;
}

Image& top_band(Node& root) {
  // At 440 wide it overhangs the 414-unit frame by 13 on each side.
  Image& top = ui::panel(root, "Top_panel", {0, 33}, {440, 110}, Color::white(), 30);
  top.node().rect.anchor({0.5f, 1});
  top.node().rect.pivot = {0.5f, 1};
  top.shadow = 6;
  return top;
}

}  // namespace game::puzzle_scene
