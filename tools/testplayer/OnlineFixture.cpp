/*
 * The constructor works in a fixed order: the service's answer files, then the service itself,
 * then the plug-in folder, whose settings need the address the running service reports. A failure
 * at either later stage is kept in error_ instead of thrown, so callers check Error() before using
 * the songs. Requests reads the service's log afterwards.
 */
#include "tools/testplayer/OnlineFixture.h"

#include <windows.h>

#include <fstream>

#include "core/catalog/CatalogBuilder.h"

namespace {

// Makes the missing folders first. The search starts at index 3, past the "C:\" of a full path, so
// "C:\p\db\db1.dat" creates "C:\p" and then "C:\p\db". Results of CreateDirectoryA are ignored
// because it also fails for a folder that exists; a folder that is really missing makes opening
// the file fail.
bool WriteFile(const std::string& path, const std::string& bytes) {
  const size_t slash = path.find_last_of('\\');
  if (slash != std::string::npos) {
    // Every folder on the way.
    for (size_t at = path.find('\\', 3); at != std::string::npos && at <= slash;
         at = path.find('\\', at + 1))
      CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

const char* const TOnlineFixture::SungLine = "窗外的天慢慢亮了";

TOnlineFixture::TOnlineFixture(const std::string& plugin, const std::string& mode,
                               const std::string& arg) {
  // The file name is the id that both the search answer and the first catalogue entry carry, so
  // the three must change together.
  fixtures_.Write("lrc\\1001.lrc", std::string("[ti:晨光]\n[00:01.00]") + SungLine + "\n");
  fixtures_.Write("search\\default.xml",
                  "<?xml version=\"1.0\" encoding=\"gb2312\"?><result>"
                  "<info id=\"1001\" title=\"晨光\" singer=\"演示乐队\" by=\"网友甲\"/>"
                  "<info id=\"5002\" title=\"晨光(现场)\" singer=\"演示乐队\" by=\"网友乙\"/>"
                  "</result>");
  TServiceOptions options;
  options.Fixtures = fixtures_.Path();
  options.Mode = mode;
  options.Arg = arg;
  service_ = std::make_unique<TLocalService>(options);
  // Port 0 counts as a failed start. The song paths are still empty then, but service_ is set, so
  // Service() stays valid.
  if (service_->Port() == 0) {
    error_ = service_->StartError();
    return;
  }
  // Found for the player by its PlugPath (the plug-in folder, for both host kinds).
  const std::string settings = "[MainInfo]\r\nPlugPath=" + plugin +
                               "\r\n[WindowPos]\r\nLeft=400\r\nTop=300\r\nWidth=360\r\nHeight=150"
                               "\r\n[WindowInfo]\r\nMultiShowDownloadDlg=1\r\n[NetInfo]\r\n"
                               "LyricsServiceUrl=" + service_->BaseUrl() +
                               "\r\nProbeHost=127.0.0.1\r\n";
  // Three hits, one for each match pass; the first pass takes 1001.
  TCatalogBuilder catalogue;
  catalogue.Add(1001, "晨光", "演示乐队", "oruma");
  catalogue.Add(1002, "晨光", "演示乐队乐队", "oruma");
  catalogue.Add(1003, "晨光", "别的歌手", "oruma");
  // The single hit for otherSong_; its title and singer match that file name.
  catalogue.Add(1004, "晚星", "夜行者", "oruma");
  song_ = plugin + "music\\演示乐队 - 晨光.mp3";
  otherSong_ = plugin + "music\\夜行者 - 晚星.mp3";
  secondSong_ = plugin + "music\\歌手甲 - 第一首歌.mp3";
  // The chain stops at the first file that fails, so later ones are not written.
  const bool written =
      WriteFile(plugin + "SetInfo\\OnlineLookup.ini", settings) &&
      WriteFile(plugin + "db\\db1.dat", catalogue.Titles) &&
      WriteFile(plugin + "db\\db2.dat", catalogue.Singers) &&
      WriteFile(plugin + "db\\db3.dat", catalogue.By) &&
      WriteFile(plugin + "db\\db4.dat", catalogue.Index) &&
      WriteFile(song_, std::string(256, '\0')) && WriteFile(secondSong_, std::string(256, '\0')) &&
      WriteFile(otherSong_, std::string(256, '\0')) &&
      WriteFile(plugin + "music\\歌手甲 - 第一首歌.lrc",
                "[00:00.00]第一首歌的第一行\r\n[00:30.00]第二行\r\n");
  if (!written) error_ = "cannot write the plug-in folder " + plugin;
}

int TOnlineFixture::Requests(const std::string& what) const {
  int n = 0;
  // A line counts once however often it holds the text, and an empty text matches every line.
  for (const std::string& line : service_->Log()) n += line.find(what) != std::string::npos;
  return n;
}
