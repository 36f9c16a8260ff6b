// soak: plays the game for hours with the bot and checks that it loses
// nothing. Two parts:
//   the long run  one game process plays --posts posts headless at a fixed
//                 frame time, its ad network cycling through every mode; the
//                 game checks the record after every post (--soak-report) and
//                 this program checks that no live count grows from post to
//                 post and how much the resident memory grew;
//   the kill test --kills runs of the bot, each ended by SIGKILL at a random
//                 moment; after each a fresh start must read a valid record
//                 that kept every published post's like entry and never went
//                 back on Posts or TotalScore against what the bot saw saved.
// Exit status 0 when every check held, 1 when one failed, 2 for bad arguments.

#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Options {
  std::string game;
  long posts = 20;
  int kills = 10;
  unsigned seed = 1;
  std::string window = "320x568";
  // Fast enough to clear the 40-pair stages within their 45 s now and then
  // missing a drop, so that a run reaches its hundreds of posts; at twice a
  // player's pace and 15 % wrong drops the bot fails every stage from about
  // post 89 on (39 pairs in 45 s).
  float pace = 4.0f;
  float mistakes = 0.1f;
  std::string workDir;
  float killAfterMax = 8.0f;
};

int failures = 0;

void fail(const std::string& what) {
  ++failures;
  std::printf("FAIL %s\n", what.c_str());
  std::fflush(stdout);
}

// Starts the game with these arguments, its output into `logFile`.
pid_t start(const Options& o, const std::vector<std::string>& args, const std::string& logFile) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    std::FILE* out = std::freopen(logFile.c_str(), "w", stdout);
    if (out) dup2(fileno(stdout), STDERR_FILENO);
    std::vector<char*> argv;
    std::string game = o.game;
    argv.push_back(game.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(o.game.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::vector<Json> readLines(const std::string& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    Json j = Json::parse(line, nullptr, false);
    if (!j.is_discarded()) lines.push_back(std::move(j));
  }
  return lines;
}

// Waits for the long run, a line every minute or so: the posts checked so far,
// the last resident memory and the time gone.
int waitShowingProgress(pid_t pid, const std::string& report, long posts, std::chrono::steady_clock::time_point began) {
  if (pid < 0) return -1;
  long shown = 0;
  auto lastLine = began;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    if (done < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLine < std::chrono::seconds(60)) continue;
    lastLine = now;
    long checked = 0;
    double rss = 0.0;
    for (const Json& j : readLines(report)) {
      if (!j.contains("objects")) continue;
      ++checked;
      rss = j["rss_kb"].get<double>() / 1024.0;
    }
    if (checked == shown) continue;
    shown = checked;
    std::printf("  post %ld of %ld, RSS %.1f MiB, %.0f s\n", checked, posts, rss,
                std::chrono::duration<double>(now - began).count());
    std::fflush(stdout);
  }
}

std::optional<Json> readSave(const std::string& dir) {
  std::ifstream in(dir + "/QBPlayerSave.json");
  if (!in) return std::nullopt;
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

std::vector<std::string> gameArgs(const Options& o, const std::string& dataDir, unsigned seed) {
  return {"--headless", "--fixed-dt",         "0.02",       "--window", o.window,
          "--seed",     std::to_string(seed), "--data-dir", dataDir};
}

std::vector<std::string> botArgs(const Options& o) {
  return {"--autoplay-mistakes", fmt::format("{0}", o.mistakes), "--autoplay-pace", fmt::format("{0}", o.pace),
          "--ads-cycle"};
}

const char* const kCounts[] = {"objects",        "components", "routines",    "tweens",
                               "audio_channels", "textures",   "sprite_files"};

double figure(const Json& j, const char* key) {
  return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
}

// The median of `key` over the ten posts up to post `end` (fewer at the start).
double windowMedian(const std::vector<Json>& posts, size_t end, const char* key) {
  std::vector<double> window;
  for (size_t i = end + 1 > 10 ? end + 1 - 10 : 0; i <= end; ++i) window.push_back(figure(posts[i], key));
  std::sort(window.begin(), window.end());
  return window[window.size() / 2];
}

// A least-squares straight line through figures by their post index.
struct Trend {
  double intercept = 0.0;
  double slope = 0.0;
  double at(double i) const { return intercept + slope * i; }
};

Trend fitFrom(const std::vector<Json>& lines, size_t first, const char* key) {
  double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  for (size_t i = first; i < lines.size(); ++i) {
    const double x = static_cast<double>(i), y = figure(lines[i], key);
    n += 1.0;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  Trend t;
  const double d = n * sxx - sx * sx;
  if (n < 2.0 || d == 0.0) {
    t.intercept = n > 0.0 ? sy / n : 0.0;
    return t;
  }
  t.slope = (n * sxy - sx * sy) / d;
  t.intercept = (sy - t.slope * sx) / n;
  return t;
}

// The names of the objects there are more of at the end than at `early`:
// what a rising object count left behind.
void reportGrownNames(const Json& early, const Json& end) {
  if (!early.contains("object_names") || !end.contains("object_names")) return;
  for (const auto& [name, count] : end["object_names"].items()) {
    const int before = early["object_names"].value(name, 0);
    if (count.get<int>() > before)
      std::printf("  more objects named %s: %d, were %d\n", name.c_str(), count.get<int>(), before);
  }
}

void checkReport(const std::string& report, long expectedPosts);

void longRun(const Options& o) {
  const std::string dir = o.workDir + "/run";
  fs::create_directories(dir);
  const std::string report = dir + "/soak.jsonl";
  std::vector<std::string> args = gameArgs(o, dir, o.seed);
  for (const std::string& a : botArgs(o)) args.push_back(a);
  args.insert(args.end(), {"--autoplay-posts", std::to_string(o.posts), "--soak-report", report, "--seconds",
                           std::to_string(o.posts * 900)});
  std::printf("== long run: %ld posts (game log %s/game.log)\n", o.posts, dir.c_str());
  std::fflush(stdout);
  const auto began = std::chrono::steady_clock::now();
  const int rc = waitShowingProgress(start(o, args, dir + "/game.log"), report, o.posts, began);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (rc != 0) fail(fmt::format("the game ended with status {0}", rc));
  checkReport(report, o.posts);
  std::printf("long run: %.0f s of wall time\n", seconds);
}

// The checks of a long run's report: the game's faults, the posts checked,
// the counts, the memory and the frame times.
void checkReport(const std::string& report, long expectedPosts) {
  std::vector<Json> posts;
  std::vector<Json> starts;
  Json summary = Json::object();
  for (const Json& j : readLines(report)) {
    if (j.contains("fault")) fail(fmt::format("post {0}: {1}", j.value("post", 0), j["fault"].get<std::string>()));
    if (j.contains("summary")) summary = j;
    if (j.contains("objects")) posts.push_back(j);
    // The first post start screen after each post: the memory between posts.
    if (j.contains("post_start") &&
        j["post_start"].get<long>() > (starts.empty() ? 0L : starts.back()["post_start"].get<long>())) {
      starts.push_back(j);
    }
  }
  if (expectedPosts >= 0 && static_cast<long>(posts.size()) != expectedPosts) {
    fail(fmt::format("{0} posts checked of {1}", posts.size(), expectedPosts));
  }
  if (posts.empty()) return;

  // No count grows: after the first tenth of the run (at least 5 posts), the
  // median of every ten posts in a row may not pass the most seen in that
  // first part. A single post may: the comment bubbles of a stage's last burst
  // of matches are still on the clear screen, a few more after a quick combo.
  // A count that rises by one every few posts moves the median and fails.
  const size_t warm = std::min(posts.size(), std::max<size_t>(5, posts.size() / 10));
  // Textures and picture files follow the pictures a stage shows in play
  // (comment pictures, more of them in the longer stages): they may rise a
  // little above the early most, never by about one a post.
  for (const char* key : kCounts) {
    double most = 0.0;
    for (size_t i = 0; i < warm; ++i) most = std::max(most, figure(posts[i], key));
    const bool pictures = std::string(key) == "textures" || std::string(key) == "sprite_files";
    const double limit = pictures ? most * 1.25 + 8.0 : most;
    for (size_t i = warm; i < posts.size(); ++i) {
      const double median = windowMedian(posts, i, key);
      if (median > limit) {
        fail(fmt::format("{0} grew: a median of {1} over the ten posts to post {2}, at most {3} in the first {4} posts",
                         key, median, i + 1, most, warm));
        break;
      }
    }
    std::printf("%-15s first %6.0f  most early %6.0f  last %6.0f  median of the last ten %6.0f\n", key,
                figure(posts.front(), key), most, figure(posts.back(), key),
                windowMedian(posts, posts.size() - 1, key));
  }
  reportGrownNames(posts[warm - 1], posts.back());
  // Resident memory at post 20 against the end, taken between posts: when the
  // post start screen opens (over the clear screen when the bot goes on, in
  // the main menu after Home). One post's figure swings by up to a tenth with
  // what the allocator and the GL driver hold at that moment, so the goal is
  // judged on the straight line through every post's figure from post 20 on
  // (its rise to the end against its value at post 20); the medians of posts
  // 16-25 and of the last ten are shown beside it.
  const auto memory = [&](const std::vector<Json>& lines, const char* where) {
    const size_t base = std::min<size_t>(lines.size(), 20) - 1;
    const size_t around = std::min(lines.size() - 1, base + 5);
    const size_t end = lines.size() - 1;
    const double from = windowMedian(lines, around, "rss_kb") / 1024.0;
    const double to = windowMedian(lines, end, "rss_kb") / 1024.0;
    std::printf("RSS %s: post %zu %.1f MiB, post %zu %.1f MiB; medians %.1f and %.1f MiB (%+.1f %%)\n", where, base + 1,
                figure(lines[base], "rss_kb") / 1024.0, end + 1, figure(lines[end], "rss_kb") / 1024.0, from, to,
                from > 0.0 ? (to - from) / from * 100.0 : 0.0);
    for (const char* key : {"rss_anon_kb", "rss_file_kb", "rss_peak_kb", "heap_kb", "heap_free_kb"}) {
      std::printf("  %-12s medians %.1f and %.1f MiB\n", key, windowMedian(lines, around, key) / 1024.0,
                  windowMedian(lines, end, key) / 1024.0);
    }
    // The straight line through every figure from post 20 on: its rise from
    // post 20 to the end, against its value at post 20.
    const Trend trend = fitFrom(lines, base, "rss_kb");
    const double atBase = trend.at(static_cast<double>(base)) / 1024.0;
    const double atEnd = trend.at(static_cast<double>(end)) / 1024.0;
    const double trendGrowth = atBase > 0.0 ? (atEnd - atBase) / atBase * 100.0 : 0.0;
    std::printf("  trend from post %zu: %.1f to %.1f MiB, growth %+.1f %% (%.3f MiB a post)\n", base + 1, atBase, atEnd,
                trendGrowth, trend.slope / 1024.0);
    return trendGrowth;
  };
  const double growth =
      memory(starts.empty() ? posts : starts, starts.empty() ? "on the clear screen" : "between posts");
  if (!starts.empty()) (void)memory(posts, "on the clear screen");
  if (posts.size() >= 100 && growth > 5.0) fail(fmt::format("RSS grew {0:.1f} % from post 20", growth));
  const Json& f = summary.value("frames", Json::object());
  const Json& l = summary.value("scene_loads", Json::object());
  std::printf("frames: %d, p50 %.2f ms, p99 %.2f ms, max %.1f ms\n", f.value("frames", 0), f.value("p50_ms", 0.0),
              f.value("p99_ms", 0.0), f.value("max_ms", 0.0));
  std::printf("scene loads: %d, p50 %.1f ms, max %.1f ms\n", l.value("frames", 0), l.value("p50_ms", 0.0),
              l.value("max_ms", 0.0));
}

void killTest(const Options& o) {
  const std::string dir = o.workDir + "/kills";
  fs::create_directories(dir);
  std::mt19937 rng(o.seed);
  std::printf("== kill test: %d runs\n", o.kills);
  std::fflush(stdout);
  int survived = 0;
  long lastPosts = 0;
  long lastTotal = 0;
  for (int k = 1; k <= o.kills; ++k) {
    const std::string report = dir + fmt::format("/run{0}.jsonl", k);
    std::vector<std::string> args = gameArgs(o, dir, o.seed + static_cast<unsigned>(k));
    for (const std::string& a : botArgs(o)) args.push_back(a);
    args.insert(args.end(), {"--soak-report", report});
    const float after = std::uniform_real_distribution<float>(0.3f, o.killAfterMax)(rng);
    const pid_t pid = start(o, args, dir + "/game.log");
    std::this_thread::sleep_for(std::chrono::duration<float>(after));
    kill(pid, SIGKILL);
    const int rc = waitFor(pid);
    if (rc != 128 + SIGKILL) fail(fmt::format("kill {0}: the game ended with status {1} before the kill", k, rc));
    for (const Json& j : readLines(report)) {
      if (j.contains("fault")) fail(fmt::format("kill {0}: {1}", k, j["fault"].get<std::string>()));
      if (j.contains("saved")) {
        lastPosts = std::max(lastPosts, j.value("posts", 0L));
        lastTotal = std::max(lastTotal, j.value("total_score", 0L));
      }
    }
    // A fresh start reads what the killed run left.
    std::vector<std::string> fresh = gameArgs(o, dir, o.seed);
    fresh.insert(fresh.end(), {"--frames", "10"});
    const int freshRc = waitFor(start(o, fresh, dir + "/fresh.log"));
    const std::optional<Json> save = readSave(dir);
    bool ok = freshRc == 0;
    if (freshRc != 0) fail(fmt::format("kill {0}: the fresh start ended with status {1}", k, freshRc));
    if (!save) {
      fail(fmt::format("kill {0}: no valid record after the fresh start", k));
      ok = false;
    } else {
      const long posts = save->value("Posts", -1L);
      const long total = save->value("TotalScore", -1L);
      const size_t likes = save->contains("LikeScore") ? (*save)["LikeScore"].size() : 0;
      if (static_cast<long>(likes) < posts) {
        fail(fmt::format("kill {0}: {1} like entries for {2} posts", k, likes, posts));
        ok = false;
      }
      if (posts < lastPosts) {
        fail(fmt::format("kill {0}: Posts went back from {1} to {2}", k, lastPosts, posts));
        ok = false;
      }
      if (total < lastTotal) {
        fail(fmt::format("kill {0}: TotalScore went back from {1} to {2}", k, lastTotal, total));
        ok = false;
      }
      lastPosts = std::max(lastPosts, posts);
      lastTotal = std::max(lastTotal, total);
    }
    if (ok) ++survived;
    std::printf("kill %d at %.1f s: %s (Posts %ld, TotalScore %ld)\n", k, static_cast<double>(after),
                ok ? "record intact" : "LOST", lastPosts, lastTotal);
    std::fflush(stdout);
  }
  std::printf("kills survived: %d of %d\n", survived, o.kills);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"soak: the bot plays for hours; nothing may crash, leak, stall or be lost."};
  Options o;
  cli.add_option("--game", o.game, "The twinpost executable")->required()->check(CLI::ExistingFile);
  cli.add_option("--posts", o.posts, "Posts of the long run (0 skips it)")->check(CLI::NonNegativeNumber);
  cli.add_option("--kills", o.kills, "Runs of the kill test (0 skips it)")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the bot and of the kill moments");
  cli.add_option("--window", o.window, "Size of the drawn surface");
  cli.add_option("--pace", o.pace, "The bot's pace")->check(CLI::Range(0.5f, 4.0f));
  cli.add_option("--mistakes", o.mistakes, "The share of the bot's drops that go wrong")->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--kill-after", o.killAfterMax, "Latest kill moment, in seconds after the start")
      ->check(CLI::Range(0.5f, 600.0f));
  std::string reportOnly;
  cli.add_option("--report", reportOnly, "Check the report of a finished long run again, and run nothing")
      ->check(CLI::ExistingFile);
  cli.add_option("--work-dir", o.workDir, "Folder for the data folders and reports (default: a new temporary one)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  if (!reportOnly.empty()) {
    checkReport(reportOnly, -1);
    std::printf(failures == 0 ? "soak: every check held\n" : "soak: %d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
  }
  if (o.workDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "twinpost-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "soak: cannot make a temporary folder\n");
      return 2;
    }
    o.workDir = pattern;
  }
  o.game = fs::absolute(o.game).string();
  std::printf("soak: work folder %s\n", o.workDir.c_str());
  if (o.posts > 0) longRun(o);
  if (o.kills > 0) killTest(o);
  std::printf(failures == 0 ? "soak: every check held\n" : "soak: %d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
