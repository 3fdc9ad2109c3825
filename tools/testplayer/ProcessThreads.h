#pragma once
// How many threads this process has now (every thread, the system's own included).
int ProcessThreads();
