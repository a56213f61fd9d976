#!/usr/bin/env bash
# Measures the game's sound mix, headless (splorna --headless --record-sound writes the mix with the announcer's
# part and the music and ambience beside it), over two captures of 30 s each:
#   - the menu ("MenuGame": the title read over the menu theme),
#   - play: from the menu as a player gets there (the daily bonus collected, "1 PLAYER", the first map's "PLAY";
#     the menu stops its music), then three scripted jumps from the first stage with the sea's ambience and the
#     cues; the 30 s from the sixth second on, when the round has started, are measured.
# For each it reports
#   - the mix's peak, which must stay below -1 dBFS,
#   - its integrated loudness (EBU R 128, FFmpeg's ebur128 filter; skipped when ffmpeg is missing),
#     and that of the music and ambience alone,
#   - during each voice cue, the RMS of the cue against the RMS of the music and ambience under it, which must
#     be at least 6 dB lower,
#   - how far left and right differ (the side signal, left minus right, against the whole).
# Usage: tools/measure_mix.sh [path/to/splorna] [work folder]   (default build/release/app/splorna, a temp folder)
# With CAPTURES=FOLDER set, the two captures are also written there as Opus (sound-menu.opus, sound-play.opus).
# Exit code 1 when a check fails. Needs sox and python3 (ffmpeg for loudness, opus-tools for the captures).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="${1:-$here/../build/release/app/splorna}"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
command -v sox >/dev/null || { echo "measure_mix: sox is missing" >&2; exit 1; }
fps=90  # the headless run's frames a second

# Into the round from the menu, then three jumps from the first stage: crouch, jump, tuck, open up (timings
# that succeed at any frame offset).
cat > "$work/jumps.txt" <<'SCRIPT'
1.5 down 470 580
1.6 up 470 580
2.5 down 640 370
2.6 up 640 370
4.5 down 280 515
4.6 up 280 515
10.0 down 640 360
10.8 up 640 360
11.1 down 640 360
11.9 up 640 360
17.0 down 640 360
17.8 up 640 360
18.1 down 640 360
18.9 up 640 360
24.0 down 640 360
24.8 up 640 360
25.1 down 640 360
25.9 up 640 360
SCRIPT
: > "$work/none.txt"

stat() {  # stat FILE STAT-NAME [sox effects...] : sox's figure over both channels together
  local file="$1" name="$2"
  shift 2
  sox -V1 "$file" -n "$@" remix 1,2 stats 2>&1 | awk -v n="$name" 'index($0, n) == 1 { print $NF }'
}
lufs() {  # lufs FILE : integrated loudness in LUFS, or "n/a" without ffmpeg
  if command -v ffmpeg >/dev/null; then
    ffmpeg -hide_banner -nostats -i "$1" -af ebur128 -f null - 2>&1 | awk '/I:/ { v = $2 } END { print v }'
  else
    echo "n/a"
  fi
}

fail=0
measure() {  # measure NAME SCENE SCRIPT SKIP-SECONDS : records SKIP-SECONDS + 30 s and keeps the last 30
  local name="$1" scene="$2" script="$3" skip="$4" mix="$work/$1.wav"
  rm -rf "$work/data-$name"
  "$game" --headless --frames $(((skip + 30) * fps)) --seed 1 --scene "$scene" --data-dir "$work/data-$name" \
    --script "$work/$script" --record-sound "$work/$name-whole.wav" >"$work/$name.log" 2>&1
  for part in "" -lead -beds; do
    sox -V1 "$work/$name-whole$part.wav" "$work/$name$part.wav" trim "$skip" 30
  done
  local peak
  peak=$(sox -V1 "$mix" -n stats 2>&1 | awk 'index($0, "Pk lev dB") == 1 { print $(NF - 2) }')
  echo "$name: mix peak ${peak} dBFS, loudness $(lufs "$mix") LUFS (music and ambience alone $(lufs "$work/$name-beds.wav") LUFS)"
  python3 -c "import sys; sys.exit(0 if float('$peak') < -1.0 else 1)" || { echo "$name: the peak reaches -1 dBFS"; fail=1; }

  # The cues' windows: stretches where the announcer's track is above -50 dBFS, from python's wave module.
  local windows
  windows=$(python3 - "$work/$name-lead.wav" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    data = f.read()
pos = data.find(b"data") + 8
samples = struct.unpack("<%df" % ((len(data) - pos) // 4), data[pos:])
rate, block = 44100, 441  # 10 ms blocks
loud = []
for i in range(0, len(samples) // 2, block):
    chunk = samples[i * 2:(i + block) * 2]
    loud.append(max(abs(s) for s in chunk) > 0.00316 if chunk else False)
start = None
for i, on in enumerate(loud + [False]):
    if on and start is None: start = i
    if not on and start is not None:
        if i - start >= 10: print("%.2f %.2f" % (start * block / rate, (i - start) * block / rate))
        start = None
PY
)
  [ -n "$windows" ] || { echo "$name: no voice cue was heard"; fail=1; }
  while read -r at length; do
    [ -n "$at" ] || continue
    local voice beds margin
    voice=$(stat "$work/$name-lead.wav" "RMS lev dB" trim "$at" "$length")
    beds=$(stat "$work/$name-beds.wav" "RMS lev dB" trim "$at" "$length")
    margin=$(python3 -c "print('%.1f' % ($voice - $beds))")
    echo "$name: voice cue at ${at} s for ${length} s: voice ${voice} dB RMS, music and ambience ${beds} dB RMS, ${margin} dB apart"
    python3 -c "import sys; sys.exit(0 if $margin >= 6.0 else 1)" || fail=1
  done <<< "$windows"

  sox -V1 "$mix" "$work/$name-left.wav" remix 1
  sox -V1 "$mix" "$work/$name-right.wav" remix 2
  sox -V1 -m "$work/$name-left.wav" -v -1 "$work/$name-right.wav" "$work/$name-side.wav"
  local side whole
  side=$(sox -V1 "$work/$name-side.wav" -n stats 2>&1 | awk 'index($0, "RMS lev dB") == 1 { print $NF }')
  whole=$(sox -V1 "$mix" -n stats 2>&1 | awk 'index($0, "RMS lev dB") == 1 { print $(NF - 2) }')
  echo "$name: mix ${whole} dB RMS; left minus right ${side} dB RMS (-inf would mean identical channels)"
  [ "$side" != "-inf" ] || fail=1
  if [ -n "${CAPTURES:-}" ]; then
    command -v opusenc >/dev/null || { echo "measure_mix: opusenc is missing (opus-tools)" >&2; exit 1; }
    mkdir -p "$CAPTURES"
    sox -R -V1 "$mix" -b 16 "$work/$name-16.wav"  # -R: the same dither on every run
    opusenc --quiet --serial 1 --bitrate 48 --comp 10 "$work/$name-16.wav" "$CAPTURES/sound-$name.opus"
  fi
}
measure menu MenuGame none.txt 0
measure play MenuGame jumps.txt 6
echo "files in $work"
exit $fail
