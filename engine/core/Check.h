#pragma once
// Rules of the engine that code must never break. A broken rule stops a debug
// build at once; a release build logs it and goes on.
#include <cstdio>
#include <cstdlib>
#include <string>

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
      const std::string lumo_check_text = std::string("engine rule broken: ") + (msg); \
      ::lumo::log_error(lumo_check_text);                                       \
      std::fprintf(stderr, "lumo: %s\n", lumo_check_text.c_str());              \
      std::abort();                                                             \
    }                                                                           \
  } while (0)
#endif
