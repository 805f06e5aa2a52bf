#pragma once
// Rules of the engine that code must never break. A broken rule stops a debug
// build at once; a release build logs it and goes on.
#include <cstdlib>

#include "engine/app/Log.h"

#ifdef NDEBUG
#define LUMO_CHECK(cond, msg)                                     \
  do {                                                            \
    if (!(cond)) ::lumo::log_error(std::string("engine rule broken: ") + (msg)); \
  } while (0)
#else
#define LUMO_CHECK(cond, msg)                                                   \
  do {                                                                          \
    if (!(cond)) {                                                              \
      ::lumo::log_error(std::string("engine rule broken: ") + (msg));           \
      std::abort();                                                             \
    }                                                                           \
  } while (0)
#endif
