#pragma once
// One running copy per user and desktop session: a lock file held for the life of the process.
#include "platform/core/AnsiString.h"

namespace tv::os {
// Takes the lock named `name` (e.g. "tallivar-p.exe"). False only when another process
// holds it; when the lock file cannot be created at all the program is let through.
// Taking a lock this process already holds returns true.
bool AcquireSingleInstance(const AnsiString& name);
// Path of the lock file for `name` in the desktop session: $XDG_RUNTIME_DIR/<name>@<session>.lock,
// else /tmp/<name>@<session>-<uid>.lock. The session is $WAYLAND_DISPLAY, else $DISPLAY without
// its screen (":1.0" is ":1"), else "session" + $XDG_SESSION_ID; without any, "@<session>" is left out.
AnsiString SingleInstanceLockPath(const AnsiString& name);
// Lets the lock go (tests; the process end does it otherwise).
void ReleaseSingleInstance(const AnsiString& name);
}  // namespace tv::os
