// The banner page: the online address while the probe answers, otherwise the
// local page and image written into "AD" of the plug-in folder.
#include "core/BannerPage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/LyricsInfo.h"
#include "tools/testsupport/EchoReply.h"
#include "tools/testsupport/TempFolder.h"

namespace {

// Shared with FakeSendEcho below. SetUp resets only the counter, so each test sets gAnswer itself
// before it asks for a page.
bool gAnswer = false;
int gProbes = 0;

DWORD WINAPI FakeSendEcho(HANDLE, ULONG, void* data, WORD size, void*, void* reply, DWORD,
                          DWORD) {
  ++gProbes;
  if (!gAnswer) return 0;
  return AnswerEcho(data, size, reply);
}

// The local page, line by line as the dialogs expect it; each line ends in CR LF.
const char* const kPageLines[] = {
    R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">)",
    R"(<HTML><HEAD><TITLE>Oruma</TITLE>)",
    R"(<META http-equiv=Content-Type content="text/html; charset=gb2312">)",
    R"(<BODY bgColor=#ffffff leftMargin=0 topMargin=0 scroll=No>)",
    R"(<TABLE cellSpacing=0 cellPadding=0 align=center bgColor=#ffffff border=0>)",
    R"(<TBODY><TR><TD align=center><img src="Info.gif"></TD></TR></TBODY>)",
    R"(</TABLE></BODY></HTML>)",
};

// Built from the test's own copy of the text, so that a change to any byte of the page the library
// writes shows up as a difference.
std::string LocalPage() {
  std::string page;
  for (const char* line : kPageLines) page += std::string(line) + "\r\n";
  return page;
}

// The bytes as stored, before LoadBannerImage puts the signature back. A null module means the
// running program, so the test executable itself must carry the resource; without it the result is
// empty.
std::string RawResource() {
  HRSRC found = FindResourceA(nullptr, "TitleRes", "DatFile");
  if (!found) return {};
  const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  return std::string(data, SizeofResource(nullptr, found));
}

class BannerPage : public testing::Test {
 protected:
  void SetUp() override {
    info.ModuleFile = plugin / "OrumaLyrics.dll";
    info.BannerPageUrl = "http://banner.oruma.example/new/ad.htm";
    info.ProbeHost = "127.0.0.1";
    // The fake ignores its handle, so this value only has to be non-null and is never used to
    // reach anything.
    info.IcmpHandle = reinterpret_cast<HANDLE>(1);
    info.IcmpSendEcho = &FakeSendEcho;
    gProbes = 0;
  }
  TTempFolder plugin;
  TLyricsInfo info;
};

}  // namespace

TEST_F(BannerPage, IsTheOnlinePageWhileTheProbeAnswersAndTouchesNoFile) {
  gAnswer = true;
  EXPECT_EQ(info.GetAdPage(), "http://banner.oruma.example/new/ad.htm");
  // WriteLocalBannerPage makes the folder before it writes, so a missing "AD" shows that the local
  // branch was not entered.
  EXPECT_EQ(GetFileAttributesA((plugin / "AD").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(gProbes, 1);
}

TEST_F(BannerPage, WritesTheLocalPageAndImageWhenOffline) {
  gAnswer = false;
  EXPECT_EQ(info.GetAdPage(), plugin / "AD\\Info.htm");
  EXPECT_EQ(plugin.Read("AD\\Info.htm"), LocalPage());
  std::string gif = plugin.Read("AD\\Info.Gif"), raw = RawResource();
  // A GIF's signature and screen descriptor take 6 + 7 = 13 bytes. Stopping here keeps the substr
  // calls below from throwing on a missing resource.
  ASSERT_GT(raw.size(), 13u);
  EXPECT_NE(raw.substr(0, 6), "GIF89a");  // the resource keeps its signature replaced
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.substr(6), raw.substr(6));
  // Width and height are little-endian: 0x0261 = 609, 0x0041 = 65. The explicit length keeps the
  // final zero byte, at which a plain literal would end.
  EXPECT_EQ(gif.substr(6, 4), std::string("\x61\x02\x41\x00", 4));  // 609 x 65
  std::string loaded;
  ASSERT_TRUE(LoadBannerImage(loaded));
  EXPECT_EQ(loaded, gif);
}

TEST_F(BannerPage, ReplacesAnEarlierImageOnEveryCall) {
  gAnswer = false;
  ASSERT_TRUE(plugin.Write("AD\\Info.Gif", "stale"));
  ASSERT_TRUE(plugin.Write("AD\\Info.htm", "stale"));
  EXPECT_EQ(info.GetAdPage(), plugin / "AD\\Info.htm");
  EXPECT_EQ(plugin.Read("AD\\Info.Gif").substr(0, 6), "GIF89a");
  EXPECT_EQ(plugin.Read("AD\\Info.htm"), LocalPage());
  // Now the files of the previous call are in place; the second probe counted below shows that the
  // first answer is not remembered.
  EXPECT_EQ(info.GetAdPage(), plugin / "AD\\Info.htm");
  EXPECT_EQ(gProbes, 2);
}

TEST_F(BannerPage, GivesNothingWhenTheFolderCannotBeMade) {
  gAnswer = false;
  // A plain file of that name keeps the directory from being created, so the function returns
  // before writing anything.
  ASSERT_TRUE(plugin.Write("AD", "a file where the folder should be"));
  EXPECT_EQ(info.GetAdPage(), "");
  EXPECT_EQ(plugin.Read("AD"), "a file where the folder should be");
}
