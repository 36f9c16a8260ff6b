// Saves a played record twice into the folder given, so that the second save
// keeps the first as the backup: the program whose system calls the
// durability test records.

#include <cstdio>

#include "core/data_mgr.h"
#include "engine/runtime/runtime.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_once FOLDER\n");
    return 2;
  }
  tp::RuntimeOptions options;
  options.dataDir = argv[1];
  tp::Runtime rt(options);
  auto* mgr = tp::GameObject::create("GameManager")->addComponent<tp::DataMgr>();
  tp::GameData record;
  record.Posts = 1;
  record.LikeScore = {10};
  mgr->DataSaveText(record, "QBPlayerSave");
  record.Posts = 2;
  record.LikeScore = {10, 20};
  mgr->DataSaveText(record, "QBPlayerSave");
  return 0;
}
