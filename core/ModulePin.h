#pragma once
// Keeps this module loaded while code of ours may still run from it: from
// start-up to shut-down (our windows, their timers) and, after a shut-down
// that came inside one of our modal loops, until those frames have returned.
// A host that frees the library without DoQuit thus leaves it loaded, not
// unmapped under a live window, until the process ends.

// Takes the one reference (again a no-op while it is held).
void PinModule();

// Drops it. Only from an export: the host calling us still holds its own.
void UnpinModule();

// Drops it from a thread of its own once the user-interface thread has gone
// back to a message loop that is not ours (it answers a message sent to a
// window of the system's class). Call it when our last frame is about to
// return; should that never be seen, the module stays loaded.
void UnpinModuleWhenUnwound();
