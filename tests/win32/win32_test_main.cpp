#include <gtest/gtest.h>

#include <optional>

#include "tests/win32/at_dpi.h"

// With ZARNEL_TEST_DPI set, the tests run in a child process at that density.
int main(int argc, char** argv) {
  if (const std::optional<int> status = wintest::RunAtRequestedDpi()) return *status;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
