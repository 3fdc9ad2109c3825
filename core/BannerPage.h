#pragma once
// The banner image built into the library, for the dialogs' banner pane.
#include <string>

// The GIF bytes of resource "TitleRes" (type "DatFile") with their signature
// put back; false when the resource is missing.
bool LoadBannerImage(std::string& gif);
