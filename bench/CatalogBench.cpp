// The offline catalogue at full size: 10^6 generated records. Measures the
// load from disk (the files mapped, the search prepared) beside a plain load
// that only reads the four files whole into memory (all a reader did before
// it prepared anything for the search), one search per mode (and the case
// where the exact pass finds nothing, so both passes run), the memory the catalogue holds and the
// peak resident size, and counts the allocations a search makes. For scale,
// grep -F looks for the same title in the same records, one line each, in
// the same run; a table at the end sets the searches against it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <random>
#include <string>

#include "core/catalog/CatalogBuilder.h"
#include "core/catalog/LyricsReader.h"

namespace {

std::atomic<size_t> gAllocations{0};

constexpr int kRecords = 1000000;
constexpr int kSingers = 20000;

// GBK syllables to make titles and singers of double-byte text.
const char* const kSyllables[] = {"\xC7\xE9", "\xB8\xE8", "\xCA\xD6", "\xBC\xD7", "\xD0\xA1",
                                  "\xD2\xB9", "\xC7\xFA", "\xB0\xAE", "\xC4\xE3", "\xCE\xD2"};

std::string Words(std::mt19937& rng, int minCount, int maxCount) {
  std::uniform_int_distribution<int> count(minCount, maxCount), pick(0, 9);
  std::string s;
  for (int i = count(rng); i > 0; --i) s += kSyllables[pick(rng)];
  return s;
}

// Titles of two to eight characters, one in ten with a "(Live)" or "（...）"
// part; singers from a pool; record n's title ends in its number, so the
// queries below have a known answer.
const TCatalogBuilder& Catalogue() {
  static const TCatalogBuilder built = [] {
    std::mt19937 rng(12345);
    std::vector<std::string> singers;
    for (int i = 0; i < kSingers; ++i) singers.push_back(Words(rng, 2, 4) + std::to_string(i));
    TCatalogBuilder b;
    std::uniform_int_distribution<int> singer(0, kSingers - 1), decoration(0, 9);
    for (int n = 0; n < kRecords; ++n) {
      std::string title = Words(rng, 2, 8) + std::to_string(n);
      int d = decoration(rng);
      if (d == 0) title += "(Live)";
      if (d == 1) title += "\xA3\xA8\xCF\xD6\xB3\xA1\xB0\xE6\xA3\xA9";  // （现场版）
      b.Add(n, title, singers[singer(rng)], "user" + std::to_string(n % 977));
    }
    return b;
  }();
  return built;
}

uint32_t IndexWord(size_t at) {
  const std::string& index = Catalogue().Index;
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(index[at + i])) << (8 * i);
  return v;
}

// Record n's title and singer, as the track check would ask for them.
std::string TitleOf(size_t n) {
  size_t at = 20 + 20 * n;
  return Catalogue().Titles.substr(IndexWord(at + 5),
                                   static_cast<unsigned char>(Catalogue().Index[at + 9]));
}
std::string SingerOf(size_t n) {
  size_t at = 20 + 20 * n;
  return Catalogue().Singers.substr(IndexWord(at + 10),
                                    static_cast<unsigned char>(Catalogue().Index[at + 14]));
}
std::string ByOf(size_t n) {
  size_t at = 20 + 20 * n;
  return Catalogue().By.substr(IndexWord(at + 15),
                               static_cast<unsigned char>(Catalogue().Index[at + 19]));
}

// The catalogue's four files in a temporary folder, removed at exit.
struct TBenchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("oruma-catalog-bench-" + std::to_string(getpid()));
  ~TBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& CatalogueFolder() {
  static const TBenchFolder bench;
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    const fs::path& dir = bench.path;
    fs::create_directories(dir);
    const TCatalogBuilder& b = Catalogue();
    std::ofstream(dir / "db1.dat", std::ios::binary) << b.Titles;
    std::ofstream(dir / "db2.dat", std::ios::binary) << b.Singers;
    std::ofstream(dir / "db3.dat", std::ios::binary) << b.By;
    std::ofstream(dir / "db4.dat", std::ios::binary) << b.Index;
    std::ofstream lines(dir / "records.txt", std::ios::binary);
    for (size_t n = 0; n < kRecords; ++n)
      lines << TitleOf(n) << '\t' << SingerOf(n) << '\t' << ByOf(n) << '\n';
    return dir.string() + "/";
  }();
  return folder;
}

TLyricsReader& LoadedReader() {
  static TLyricsReader reader(CatalogueFolder());
  return reader;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_LoadFromDisk(benchmark::State& state) {
  const std::string& folder = CatalogueFolder();
  size_t bytes = 0;
  for (auto _ : state) {
    TLyricsReader reader(folder);
    benchmark::DoNotOptimize(reader.RecordCount());
    const TCatalogBuilder& b = Catalogue();
    bytes = b.Index.size() + b.Titles.size() + b.Singers.size() + b.By.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["catalogue_MiB"] = static_cast<double>(bytes) / (1024 * 1024);
  state.counters["prepared_MiB"] =
      static_cast<double>(LoadedReader().PreparedBytes()) / (1024 * 1024);
  state.counters["peak_RSS_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024;
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

// The four files read whole into strings, as the reader reads them, and
// nothing more: the load that the preparation for the search is measured
// against.
bool ReadPlain(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool read = std::fseek(f, 0, SEEK_END) == 0;
  const long size = read ? std::ftell(f) : -1;
  read = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (read) {
    out.resize(static_cast<size_t>(size));
    read = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return read;
}

void BM_LoadPlain(benchmark::State& state) {
  const std::string& folder = CatalogueFolder();
  for (auto _ : state) {
    std::string files[4];
    for (int i = 0; i < 4; ++i)
      if (!ReadPlain(folder + "db" + std::to_string(i + 1) + ".dat", files[i])) {
        state.SkipWithError("the catalogue could not be read");
        return;
      }
    benchmark::DoNotOptimize(files[3].data());
  }
}
BENCHMARK(BM_LoadPlain)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state, const std::string& title, const std::string& singer) {
  TLyricsReader& reader = LoadedReader();
  size_t hits = 0, allocations = 0;
  for (auto _ : state) {
    size_t before = gAllocations.load(std::memory_order_relaxed);
    std::vector<TSearchInfo> found = reader.Search(title, singer);
    allocations = gAllocations.load(std::memory_order_relaxed) - before;
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["allocs_per_search"] = static_cast<double>(allocations);
  state.counters["records"] = static_cast<double>(reader.RecordCount());
  state.counters["peak_RSS_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024;
}

// A record late in the index whose title has no bracket part, so that the
// exact pass finds it.
size_t Target() {
  size_t n = 777777;
  while (TitleOf(n).find('(') != std::string::npos ||
         TitleOf(n).find("\xA3\xA8") != std::string::npos)
    ++n;
  return n;
}

void BM_SearchTitleAndSinger(benchmark::State& s) {
  Search(s, TitleOf(Target()), SingerOf(Target()));
}
void BM_SearchTitleAndSingerBothPasses(benchmark::State& s) {
  Search(s, "none", SingerOf(Target()));
}
void BM_SearchTitleOnly(benchmark::State& s) { Search(s, TitleOf(Target()), ""); }
void BM_SearchTitleOnlyBothPasses(benchmark::State& s) { Search(s, "\xC7\xE9\xB8\xE8" "x", ""); }
void BM_SearchSingerOnly(benchmark::State& s) { Search(s, "", SingerOf(Target())); }
void BM_SearchSingerOnlyBothPasses(benchmark::State& s) { Search(s, "", "\xD0\xA1\xD2\xB9"); }
BENCHMARK(BM_SearchTitleAndSinger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTitleAndSingerBothPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTitleOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTitleOnlyBothPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSingerOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSingerOnlyBothPasses)->Unit(benchmark::kMillisecond);

// grep -F for the exact pass's title in the records written one per line
// (title, singer and uploader, tab-separated), in the C locale.
void BM_GrepF(benchmark::State& state) {
  const std::string file = CatalogueFolder() + "records.txt";
  const std::string title = TitleOf(Target());
  char* argv[] = {const_cast<char*>("grep"), const_cast<char*>("-F"), const_cast<char*>("-c"),
                  const_cast<char*>("--"), const_cast<char*>(title.c_str()),
                  const_cast<char*>(file.c_str()), nullptr};
  char* envp[] = {const_cast<char*>("LC_ALL=C"), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, "grep", &quiet, nullptr, argv, envp) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("grep -F did not find the title");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_GrepF)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps every run's real time for the table at the end.
class TTableReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Millis;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        Millis[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintTable(const TTableReporter& reporter) {
  auto ms = [&](const char* name) {
    auto it = reporter.Millis.find(name);
    return it == reporter.Millis.end() ? -1.0 : it->second;
  };
  const double grep = ms("BM_GrepF/real_time");
  std::printf("\n%-36s %10s %12s\n", "search (10^6 records)", "real ms", "x grep -F");
  for (const char* name :
       {"BM_SearchTitleAndSinger", "BM_SearchTitleAndSingerBothPasses", "BM_SearchTitleOnly",
        "BM_SearchTitleOnlyBothPasses", "BM_SearchSingerOnly", "BM_SearchSingerOnlyBothPasses",
        "BM_GrepF/real_time"})
    if (ms(name) >= 0) std::printf("%-36s %10.1f %12.2f\n", name + 3, ms(name), ms(name) / grep);
  const TCatalogBuilder& b = Catalogue();
  const double mib = 1024.0 * 1024.0;
  const double catalogue =
      static_cast<double>(b.Index.size() + b.Titles.size() + b.Singers.size() + b.By.size());
  const double prepared = static_cast<double>(LoadedReader().PreparedBytes());
  std::printf("\n%-36s %10s %12s\n", "load (10^6 records)", "real ms", "x plain");
  std::printf("%-36s %10.1f %12.2f\n", "plain load (the four files)", ms("BM_LoadPlain"), 1.0);
  std::printf("%-36s %10.1f %12.2f\n", "load prepared for the search", ms("BM_LoadFromDisk"),
              ms("BM_LoadFromDisk") / ms("BM_LoadPlain"));
  std::printf("\n%-36s %10s %12s\n", "memory", "MiB", "x catalogue");
  std::printf("%-36s %10.1f %12.2f\n", "catalogue (the four files)", catalogue / mib, 1.0);
  std::printf("%-36s %10.1f %12.2f\n", "prepared for the search", prepared / mib,
              prepared / catalogue);
}

}  // namespace

// Counts every allocation, so that the search's own can be reported.
void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TTableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter);
  benchmark::Shutdown();
  return 0;
}
