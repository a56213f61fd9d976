#!/usr/bin/env bash
# The replay's and the ghost's pictures in docs/: the replay at 1/4x with its timeline, the entry held and
# explained, and the ghost of the best dive beside the diver. Each is one stage-shot of map 0 stage 0 with a
# script of touches and keys from tools/replay-shots/.
#   tools/replay-shots.sh [BUILD_DIR] [OUT_DIR]      (defaults: build/test, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/test}"
out="${2:-docs}"
export SPLORNA_RESOURCES="${SPLORNA_RESOURCES:-$PWD/resources}"
shot() { "$build/tools/stage-shot" "$out/$1" 0 0 1280x720 "$2" "tools/replay-shots/$3" >/dev/null 2>&1; }
shot replay-quarter-speed.png 1000 quarter-speed.txt
shot replay-entry-explained.png 770 entry.txt
shot ghost-beside-diver.png 1790 ghost.txt
echo "wrote $out/replay-quarter-speed.png $out/replay-entry-explained.png $out/ghost-beside-diver.png"
