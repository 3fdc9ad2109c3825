// What a track change costs in tag reading: songs per second identified from
// a folder of generated files, each opened, read and closed as the plug-in
// does (ID3v2.3 with a 200 KB cover picture before its texts, ID3v2.4 with
// UTF-8 texts, an ID3v1 trailer only, a WMA file), and all four in turn.
// Files are read through the file system, not from memory, so the seek past
// the picture is part of what is measured. Three crafted files that name
// nothing (16 MB of empty ID3v2 frames in versions 2.3 and 2.4, an ASF header
// of 65 535 empty objects) show the readers' cost stays bounded: each is
// identified, from its file name, well within 50 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tags/ByteSource.h"
#include "core/tags/SongTags.h"
#include "core/tags/TagFixtures.h"

namespace {

namespace fs = std::filesystem;

// The benchmark's stand-in for the plug-in's Win32 file source.
class TPosixFileSource : public TByteSource {
 public:
  explicit TPosixFileSource(const std::string& path) : FFd(open(path.c_str(), O_RDONLY)) {}
  ~TPosixFileSource() override {
    if (FFd >= 0) close(FFd);
  }
  bool IsOpen() const { return FFd >= 0; }

  uint64_t Size() override {
    struct stat st {};
    return fstat(FFd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  }

  bool ReadAt(uint64_t Offset, void* Buffer, size_t Count) override {
    return pread(FFd, Buffer, Count, static_cast<off_t>(Offset)) == static_cast<ssize_t>(Count);
  }

 private:
  int FFd;
};

struct TSongFile {
  std::string Path;
  std::string Ext;
  std::string Artist;  // what identification must find
};

TId3Frame Text(std::string id, uint8_t encoding, std::string bytes) {
  return {std::move(id), TextData(encoding, bytes)};
}

// Four songs with three minutes of stand-in audio each (128 kbit/s).
const std::vector<TSongFile>& Songs() {
  static const std::vector<TSongFile> songs = [] {
    fs::path dir = fs::temp_directory_path() / "oruma-tags-bench";
    fs::create_directories(dir);
    const std::string audio(3 * 60 * 16000, '\x55');
    const std::u16string title = u"\u60C5\u6B4C";  // 情歌
    std::vector<std::pair<std::string, std::string>> files = {
        {"v23-picture.mp3",
         Id3v2(3, 0,
               {{"APIC", std::string(200 * 1024, '\xA5')},
                Text("TIT2", 1, Utf16Le(title, true)), Text("TPE1", 1, Utf16Le(u"Singer", true)),
                Text("TALB", 0, "Album"), Text("TYER", 0, "2004")},
               2048) +
             audio},
        {"v24.mp3", Id3v2(4, 0,
                          {Text("TIT2", 3, "\xE6\x83\x85\xE6\xAD\x8C"), Text("TPE1", 3, "Singer"),
                           Text("TDRC", 3, "2004-05-01")},
                          1024) +
                        audio},
        {"v1-only.mp3", audio + Id3v1("\xC7\xE9\xB8\xE8", "Singer", "Album", "2004")},
        {"song.wma", [&] {
           std::vector<TAsfObject> objects = AsfStereoSong();
           objects.push_back(AsfContentDescription(title, u"Singer"));
           objects.push_back(AsfExtendedContent({AsfString(u"WM/AlbumTitle", u"Album"),
                                                 AsfString(u"WM/Year", u"2004")}));
           return Asf(objects) + audio;
         }()},
        {"crafted-v23.mp3", Id3v2EmptyFrames(3, 16 << 20) + audio},
        {"crafted-v24.mp3", Id3v2EmptyFrames(4, 16 << 20) + audio},
        {"crafted.wma", [&] {
           std::vector<TAsfObject> objects = AsfStereoSong();
           objects.insert(objects.end(), 65535, AsfEmptyObject());
           return Asf(objects) + audio;
         }()},
    };
    std::vector<TSongFile> r;
    for (const auto& [name, bytes] : files) {
      fs::path path = dir / name;
      std::ofstream(path, std::ios::binary) << bytes;
      const bool crafted = name.rfind("crafted", 0) == 0;
      r.push_back({path.string(), path.extension().string(), crafted ? "Name" : "Singer"});
    }
    return r;
  }();
  return songs;
}

void Identify(const TSongFile& song, benchmark::State& state) {
  TPosixFileSource source(song.Path);
  TSongTags tags = IdentifySong(song.Ext, "Name - Title", source.IsOpen() ? &source : nullptr);
  if (tags.Artist != song.Artist) state.SkipWithError(("not identified: " + song.Path).c_str());
  benchmark::DoNotOptimize(tags);
}

void BM_IdentifySong(benchmark::State& state) {
  const TSongFile& song = Songs()[static_cast<size_t>(state.range(0))];
  state.SetLabel(fs::path(song.Path).filename().string());
  for (auto _ : state) Identify(song, state);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdentifySong)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_IdentifySongFolder(benchmark::State& state) {
  const std::vector<TSongFile>& songs = Songs();
  for (auto _ : state)
    for (size_t i = 0; i < 4; ++i) Identify(songs[i], state);  // the real ones
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_IdentifySongFolder);

}  // namespace

BENCHMARK_MAIN();
