#!/usr/bin/env bash
# scripts/check-layers on a tiny tree of its own, one include at a time: each
# case is a file, the line it holds, and whether the check must refuse it.
#
#   layers_test.sh CHECK_LAYERS
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

cases=(
  # file                               include                               refused
  "engine/gfx/a.cpp|#include \"engine/runtime/b.h\"|no"
  "engine/gfx/a.cpp|#include \"core/b.h\"|yes"
  "engine/gfx/a.cpp|#include <stage/b.h>|yes"
  "core/a.cpp|#include \"content/b.h\"|no"
  "core/a.cpp|#include \"stage/b.h\"|yes"
  "screens/a.cpp|#include \"stage/b.h\"|no"
  "stage/a.cpp|#include \"screens/b.h\"|yes"
  "stage/a.cpp|#include \"../screens/b.h\"|yes"
  "stage/a.cpp|  #  include \"scenes/b.h\"|yes"
  "stage/a.cpp|#include <glm/glm.hpp>|no"
  "stage/a.cpp|#include <vector>|no"
  "scenes/stage_scene.cpp|#include \"scenes/stage_scene.h\"|no"
  "scenes/game_scenes.cpp|#include \"scenes/stage_scene.h\"|no"
  "scenes/scene_setup.cpp|#include \"scenes/stage_scene.h\"|yes"
  "scenes/layout/ui_x_layout.cpp|#include \"scenes/stage_scene.h\"|yes"
  "scenes/main_scene.cpp|#include \"scenes/stage_scene.h\"|yes"
  "scenes/main_scene.cpp|#include \"scenes/scene_setup.h\"|no"
  "app/main.cpp|#include \"scenes/game_scenes.h\"|no"
)

fails=0
for c in "${cases[@]}"; do
  IFS='|' read -r file include refused <<<"$c"
  rm -rf "${tree:?}"/*
  for layer in engine content core stage screens menu ads scenes app; do mkdir -p "$tree/$layer"; done
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$include" >"$tree/$file"
  out=$(bash "$check" "$tree" 2>&1)
  status=$?
  if [[ "$refused" == yes && ($status -eq 0 || "$out" != *"$file:1:"*) ]]; then
    echo "FAIL: $file with $include passed the check: $out"
    fails=$((fails + 1))
  elif [[ "$refused" == no && $status -ne 0 ]]; then
    echo "FAIL: $file with $include was refused: $out"
    fails=$((fails + 1))
  fi
done
if [[ $fails -ne 0 ]]; then exit 1; fi
echo "ok: ${#cases[@]} cases"
