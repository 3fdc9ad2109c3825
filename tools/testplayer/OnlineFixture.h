#pragma once
// A plug-in folder set up for the automatic lookup over the network: our local
// lyrics service in a given mode, the settings that name it (the probe host
// 127.0.0.1 answers), a catalogue with three hits for one song and one hit for
// another, and those songs, with no lyrics on disk. The download dialog is not
// opened by the lookup.
#include <memory>
#include <string>

#include "tools/lyricsd/LocalService.h"
#include "tools/testsupport/TempFolder.h"

class TOnlineFixture {
 public:
  // pluginFolder ends with "\"; mode and arg as lyricsd.py takes them.
  TOnlineFixture(const std::string& pluginFolder, const std::string& mode,
                 const std::string& arg = "");

  // "" when everything is in place, else what went wrong.
  const std::string& Error() const { return error_; }
  TLocalService& Service() { return *service_; }
  // The song the catalogue has three hits for ("演示乐队 - 晨光"), and a second
  // song with its lyrics beside it.
  const std::string& Song() const { return song_; }
  const std::string& SecondSong() const { return secondSong_; }
  // Another song with no lyrics on disk and one catalogue hit ("夜行者 - 晚星").
  const std::string& OtherCataloguedSong() const { return otherSong_; }
  // The lyrics line the service's file for the song holds.
  static const char* const SungLine;
  // Requests the service saw whose line contains what.
  int Requests(const std::string& what) const;

 private:
  TTempFolder fixtures_;
  std::unique_ptr<TLocalService> service_;
  std::string song_, secondSong_, otherSong_, error_;
};
