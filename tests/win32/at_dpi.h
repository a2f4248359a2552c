#pragma once

// Runs the test program at a screen density of its own. Windows and Wine read the user's
// density setting (LogPixels) when a process starts, so with ZARNEL_TEST_DPI=N the program
// sets it to N, runs itself again as a child with the same command line, puts the setting
// back, and ends with the child's exit status. In the child, and without the variable,
// nothing happens and the tests run here.

#include <optional>

namespace wintest {

// The child's exit status once it has run; empty where the tests are to run in this process.
std::optional<int> RunAtRequestedDpi();

}  // namespace wintest
