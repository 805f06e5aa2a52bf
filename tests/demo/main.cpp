// The demo program: the real frontend and script runner around the engine's
// own check scenes ("Demo", and "Visual" with --scene Visual).
#include "demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/desktop/Program.h"
#include "visual/VisualScene.h"

int main(int argc, char** argv) {
  return lumo::run_program(
      argc, argv,
      [](lumo::Engine& e) {
        register_demo_scenes(e);
        register_visual_scene(e);
      },
      "Demo");
}
