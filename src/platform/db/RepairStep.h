#pragma once
// Named steps of a repair, where a test can stop the program to kill it there or look at it.
#include <functional>

namespace tv::db {

// Reached a step of a repair ("reading", "backup", "table", "written", "renamed", "rebuilt").
// A watcher set by a test sees the step first. When TALLIVAR_TEST_REPAIR_STOP names this
// step, writes the file TALLIVAR_TEST_REPAIR_MARK and waits to be killed; otherwise returns
// at once.
void RepairStep(const char* step);

// Calls `watcher` at every step from now on (an empty one stops it). For tests that look at
// the program from inside a repair.
void WatchRepairSteps(std::function<void(const char*)> watcher);

}  // namespace tv::db
