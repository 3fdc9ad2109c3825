// A stand-in for the docking handlers of the lyrics window, until docking
// takes its place.
#include "window/LyricsMain.h"

void TfrmOrumaLyrics::FormDeactivate() {}
