#pragma once
// Keeps this module loaded while code of ours may still run from it: from
// start-up to shut-down (our windows, their timers) and, after a shut-down
// that came from inside frames of ours (core/ModalLoop.h), until those frames
// have returned and the host's own loop has run again. A host that frees the
// library without DoQuit thus leaves it loaded, not unmapped under a live
// window, until the process ends.

// Takes the one reference (again a no-op while it is held).
void PinModule();

// Drops it. Only from an export with no frame of ours below it: the host
// calling us still holds its own reference, and nothing of ours is left on
// the stack when it drops that.
void UnpinModule();

// Shut-down from inside frames of ours: the reference is set aside, no longer
// the one PinModule holds, so that a life started meanwhile (a host loading
// us again from inside those frames) takes one of its own.
void SetPinAside();

// Drops what was set aside once the user-interface thread has retrieved a
// message posted now, in a loop that is not ours. Call it on that thread as
// the last of our frames returns (WhenOurFramesReturned): from here on no frame
// of ours retrieves a message, so the loop that retrieves it is the host's,
// with nothing of ours under it. A thread of its own holds the references
// meanwhile and drops the last through FreeLibraryAndExitThread; should the
// message not be retrieved within the bound, the module stays loaded until the
// process ends.
void UnpinModuleWhenUnwound();
