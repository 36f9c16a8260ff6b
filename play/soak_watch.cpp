#include "play/soak_watch.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "core/data_mgr.h"
#include "core/game_manager.h"
#include "core/record_text.h"
#include "core/scene_names.h"
#include "engine/audio/audio.h"
#include "engine/gfx/gl_util.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/script/object_path.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"
#include "play/game_bot.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Figures in kB from /proc/self/status, by field name ("RssAnon: 1234 kB"):
// resident memory by kind, anonymous (heap, the GL driver's buffers, stacks)
// and file-backed (the code and data of the program's libraries, paged in as
// they are first used), and the most resident so far. Missing ones are 0.
std::map<std::string, long> statusFigures() {
  std::map<std::string, long> figures;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    const size_t colon = line.find(':');
    if (colon != std::string::npos) figures[line.substr(0, colon)] = std::strtol(line.c_str() + colon + 1, nullptr, 10);
  }
  return figures;
}

bool activeObject(Runtime& rt, const char* path) {
  GameObject* go = ObjectPath::find(rt, path);
  return go && go->activeInHierarchy();
}

// The heap as the allocator counts it: in use (what the game holds, apart from
// the GL driver's own mappings) and kept free in its arenas (part of it
// resident until it is handed back).
struct HeapFigures {
  long inUseKb = 0;
  long freeKb = 0;
};

HeapFigures heapFigures() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return {static_cast<long>((m.uordblks + m.hblkhd) / 1024), static_cast<long>(m.fordblks / 1024)};
#else
  return {};
#endif
}

// How many objects there are of each name (templates included): when the
// count grows, these say what is left behind.
nlohmann::json objectsByName(const Runtime& rt) {
  std::map<std::string, int> byName;
  for (const auto& go : rt.allObjects()) ++byName[go->name()];
  return byName;
}

// The process's memory now: resident in all and by kind, the most it has had
// resident, and the heap.
nlohmann::json memoryFigures() {
  const HeapFigures heap = heapFigures();
  std::map<std::string, long> status = statusFigures();
  return {{"rss_kb", residentKb()},         {"rss_anon_kb", status["RssAnon"]}, {"rss_file_kb", status["RssFile"]},
          {"rss_peak_kb", status["VmHWM"]}, {"heap_kb", heap.inUseKb},          {"heap_free_kb", heap.freeKb}};
}

nlohmann::json figures(const FrameTimes& ms) {
  if (ms.count() == 0) return {{"frames", 0}};
  return {
      {"frames", ms.count()}, {"p50_ms", ms.percentile(0.5)}, {"p99_ms", ms.percentile(0.99)}, {"max_ms", ms.worst()}};
}

}  // namespace

SoakWatch::SoakWatch(const std::string& reportPath, const GameBot& bot) : out_(reportPath), bot_(bot) {}

SoakWatch::~SoakWatch() {
  finish();
}

void SoakWatch::fault(const std::string& what) {
  ++faults_;
  Debug::logError("Soak: " + what);
  out_ << nlohmann::json{{"fault", what}, {"post", bot_.published()}}.dump() << '\n';
  out_.flush();
}

std::vector<std::string> postRecordFaults(const GameData& data, std::int64_t countedFollowers, std::int64_t likesBefore,
                                          std::int64_t postsSince) {
  std::vector<std::string> out;
  // One like entry per post; past the posts a list is made up for, one more
  // for each post since, up to the list's limit.
  const auto likes = static_cast<std::int64_t>(data.LikeScore.size());
  std::int64_t due = data.Posts;
  if (data.Posts > GameData::kMaxPaddedPosts) {
    due = likesBefore >= data.Posts
              ? likesBefore
              : std::min<std::int64_t>(likesBefore + postsSince, static_cast<std::int64_t>(kMaxListEntries));
  }
  if (likes != due)
    out.push_back(fmt::format("LikeScore has {0} entries for {1} posts; {2} were due", likes, data.Posts, due));
  // The followers banked are the ones counted, the total held at the top of its range.
  const std::int64_t banked =
      std::min<std::int64_t>(countedFollowers - data.FollowerScore, std::numeric_limits<std::int32_t>::max());
  if (data.TotalScore != banked) {
    out.push_back(
        fmt::format("TotalScore is {0} with {1} followers in the post; {2} followers were counted, so {3} "
                    "were due",
                    data.TotalScore, data.FollowerScore, countedFollowers, banked));
  }
  return out;
}

void SoakWatch::checkSave(Runtime&, const char* point) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->gameData) return;
  const std::string path = DataMgr::SavePath(gm->PlayerSave);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault(fmt::format("{0}: the save cannot be read", point));
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const nlohmann::ordered_json onDisk = nlohmann::ordered_json::parse(text, nullptr, false);
  if (onDisk.is_discarded()) {
    fault(fmt::format("{0}: the save does not parse", point));
    return;
  }
  const auto inMemory = recordToJson(*gm->gameData);
  if (onDisk != inMemory) {
    fault(fmt::format("{0}: the save differs from the record: {1} on disk, {2} in memory", point, onDisk.dump(),
                      inMemory.dump()));
    return;
  }
  // What the bot saw saved: a kill after this must not lose it.
  out_ << nlohmann::json{{"saved", point},
                         {"posts", gm->gameData->Posts},
                         {"total_score", gm->gameData->TotalScore},
                         {"like_entries", gm->gameData->LikeScore.size()}}
              .dump()
       << '\n';
  out_.flush();
}

void SoakWatch::checkPost(Runtime& rt) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->gameData) return;
  const GameData& data = *gm->gameData;
  const auto likes = static_cast<std::int64_t>(data.LikeScore.size());
  for (const std::string& f :
       postRecordFaults(data, bot_.countedFollowers(), likesSeen_, bot_.published() - publishedSeen_)) {
    fault(f);
  }
  likesSeen_ = likes;
  publishedSeen_ = bot_.published();
  checkSave(rt, "clear screen");

  size_t components = 0;
  for (const Component* c : rt.components()) components += c ? 1 : 0;
  const Tweens* tweens = rt.findSystem<Tweens>();
  const Audio* audio = rt.findSystem<Audio>();
  UiSystem* ui = rt.findSystem<UiSystem>();
  nlohmann::json line = {{"post", bot_.published()},
                         {"posts", data.Posts},
                         {"objects", rt.objectCount()},
                         {"object_names", objectsByName(rt)},
                         {"components", components},
                         {"routines", rt.routineCount()},
                         {"tweens", tweens ? tweens->activeCount() : 0},
                         {"audio_channels", audio ? audio->channelCount() : 0},
                         {"audio_playing", audio ? audio->playingCount() : 0},
                         {"textures", Texture2D::liveCount()},
                         {"sprite_files", ui ? ui->sprites().fileCount() : 0}};
  line.update(memoryFigures());
  out_ << line.dump() << '\n';
  out_.flush();
}

void SoakWatch::frame(Runtime& rt) {
  // The record as the run found it: the like entries the checks count on from.
  if (!recordSeen_) {
    if (GameManager* gm = GameManager::Instance(); gm && gm->gameData) {
      recordSeen_ = true;
      likesSeen_ = static_cast<std::int64_t>(gm->gameData->LikeScore.size());
      publishedSeen_ = bot_.published();
    }
  }
  const auto now = std::chrono::steady_clock::now();
  const bool first = last_ == std::chrono::steady_clock::time_point{};
  const float ms = std::chrono::duration<float, std::milli>(now - last_).count();
  last_ = now;

  // A frame that ended in a scene load (a new scene, or the same one again).
  const void* stage = StageMgr::Instance();
  const bool loaded = rt.activeSceneName() != scene_ || stage != stage_;
  scene_ = rt.activeSceneName();
  stage_ = stage;
  if (!first) (loaded ? loadMs_ : playMs_).add(ms);

  if (scene_ == kMainScene && rt.time().timeScale != 1.0f && !mainScaleReported_) {
    mainScaleReported_ = true;
    fault(fmt::format("time scale {0} in the main scene", rt.time().timeScale));
  }
  if (scene_ != kMainScene) mainScaleReported_ = false;

  // Counted once the ad that paid for the post has closed, as the bot sees
  // every post: on the clear screen with nothing over it.
  if (checkDue_ && clearScreenUncovered(rt)) {
    checkDue_ = false;
    checkPost(rt);
  }
  // Next post saves the banked followers.
  const bool platStart = activeObject(rt, "PlatStartPanel");
  if (platStart && !platStartSeen_) {
    checkSave(rt, "post start");
    // The memory between posts: over the clear screen when the player goes on,
    // in the main menu (just loaded) after Home.
    nlohmann::json line = memoryFigures();
    GameManager* gm = GameManager::Instance();
    line["post_start"] = gm && gm->gameData ? gm->gameData->Posts : -1;
    out_ << line.dump() << '\n';
    out_.flush();
  }
  platStartSeen_ = platStart;
}

void SoakWatch::finish() {
  if (finished_) return;
  finished_ = true;
  out_ << nlohmann::json{{"summary", true},
                         {"posts", bot_.published()},
                         {"faults", faults_},
                         {"frames", figures(playMs_)},
                         {"scene_loads", figures(loadMs_)}}
              .dump()
       << '\n';
  out_.flush();
}

}  // namespace tp
