#pragma once
// The banner image built into the library, for the dialogs' banner pane.
#include <string>

// The GIF bytes of resource "TitleRes" (type "DatFile") with their signature
// put back; false when the resource is missing.
bool LoadBannerImage(std::string& gif);

// Writes the local banner page and its image into the folder "AD" of the
// plug-in folder (with its trailing "\") and returns the page's full path
// ("" when it cannot).
std::string WriteLocalBannerPage(const std::string& pluginFolder);
