// The demo program: the real frontend and script runner around the demo scene.
#include "demo/DemoScene.h"
#include "engine/desktop/Program.h"

int main(int argc, char** argv) { return lumo::run_program(argc, argv, register_demo_scenes, "Demo"); }
