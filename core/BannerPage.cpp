// Banner page of the dialogs: the online page when the Internet answers,
// otherwise a local page around the banner image built into the library.
#include <string>

#include "core/FileIo.h"
#include "core/ThisModule.h"
#include "core/BannerPage.h"
#include "core/Folders.h"
#include "core/LyricsInfo.h"

namespace {

// The banner image is kept with its first six bytes (the GIF signature)
// replaced; they are put back when it is written out.
constexpr char kGifSignature[] = "GIF89a";
constexpr size_t kSignatureSize = sizeof kGifSignature - 1;

const char kLocalPage[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<HTML><HEAD><TITLE>Oruma</TITLE>\r\n"
    "<META http-equiv=Content-Type content=\"text/html; charset=gb2312\">\r\n"
    "<BODY bgColor=#ffffff leftMargin=0 topMargin=0 scroll=No>\r\n"
    "<TABLE cellSpacing=0 cellPadding=0 align=center bgColor=#ffffff border=0>\r\n"
    "<TBODY><TR><TD align=center><img src=\"Info.gif\"></TD></TR></TBODY>\r\n"
    "</TABLE></BODY></HTML>\r\n";

}  // namespace

bool LoadBannerImage(std::string& bytes) {
  HMODULE module = ThisModule();
  HRSRC found = FindResourceA(module, "TitleRes", "DatFile");
  if (!found) return false;
  HGLOBAL loaded = LoadResource(module, found);
  DWORD size = SizeofResource(module, found);
  const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!data || size < kSignatureSize) return false;
  bytes.assign(kGifSignature, kSignatureSize);
  bytes.append(data + kSignatureSize, size - kSignatureSize);
  return true;
}

std::string WriteLocalBannerPage(const std::string& plugin) {
  try {
    if (plugin.empty()) return {};
    const std::string folder = plugin + "AD\\";
    std::string image;
    if (!ForceDirectories(folder) || !LoadBannerImage(image)) return {};
    DeleteFileA((folder + "Info.Gif").c_str());
    if (!WriteWholeFile(folder + "Info.Gif", image)) return {};
    if (!WriteWholeFile(folder + "Info.htm", kLocalPage)) return {};
    return folder + "Info.htm";
  } catch (...) {
    return {};
  }
}

std::string TLyricsInfo::GetAdPage() {
  try {
    if (TestConnection()) return BannerPageUrl;
    return WriteLocalBannerPage(PluginFolder());
  } catch (...) {
    return {};
  }
}
