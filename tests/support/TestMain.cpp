#include <gtest/gtest.h>

#include "engine/app/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Log lines stay in the buffer for assertions; echo them only when asked.
  lumo::Log::get().set_echo(std::getenv("LUMO_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
