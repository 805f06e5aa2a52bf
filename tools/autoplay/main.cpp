// autoplay: plays steps of the catalogue through the game itself, as a
// player would, and proves each one can be won.
//   autoplay [--content-dir DIR] [--steps 1,2,6 | --all] [--seed N] [--log]
#include <iostream>

#include "tools/autoplay/Autoplay.h"

int main(int argc, char** argv) { return autoplay::run(autoplay::parse_options(argc, argv), std::cout, std::cerr); }
