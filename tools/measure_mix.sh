#!/usr/bin/env bash
# Measures the game's sound mix over scripted jumps on the one-player scene, with sox: records the mix and the
# announcer's part of it (splorna --headless --record-sound), then reports
#   - the whole mix's peak (no sample may reach full scale: peak below 0 dBFS),
#   - during each voice cue, the RMS of the cue against the RMS of the music and ambience under it, which must
#     be at least 6 dB lower,
#   - whether the left and right channels differ (effects are placed by where they are on screen).
# Usage: tools/measure_mix.sh [path/to/splorna] [work folder]   (default build/release/app/splorna, a temp folder)
# Exit code 1 when a check fails. Needs sox and python3.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="${1:-$here/../build/release/app/splorna}"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
command -v sox >/dev/null || { echo "measure_mix: sox is missing" >&2; exit 1; }

# Three jumps from the first stage: crouch, jump, tuck, open up (timings that succeed at any frame offset).
cat > "$work/jumps.txt" <<'SCRIPT'
2.0 down 640 360
2.8 up 640 360
3.1 down 640 360
3.9 up 640 360
9.0 down 640 360
9.8 up 640 360
10.1 down 640 360
10.9 up 640 360
16.0 down 640 360
16.8 up 640 360
17.1 down 640 360
17.9 up 640 360
SCRIPT
rm -rf "$work/data"
"$game" --headless --frames 2000 --seed 1 --data-dir "$work/data" --script "$work/jumps.txt" \
  --record-sound "$work/mix.wav" >/dev/null 2>&1

stat() {  # stat FILE STAT-NAME [sox effects...] : sox's figure over both channels together
  local file="$1" name="$2"
  shift 2
  sox -V1 "$file" -n "$@" remix 1,2 stats 2>&1 | awk -v n="$name" 'index($0, n) == 1 { print $NF }'
}

fail=0
peak=$(sox -V1 "$work/mix.wav" -n stats 2>&1 | awk 'index($0, "Pk lev dB") == 1 { print $(NF - 2) }')
echo "mix peak ${peak} dBFS"
python3 - "$peak" <<'PY' || fail=1
import sys
sys.exit(0 if float(sys.argv[1]) < 0.0 else 1)
PY

# The cues' windows: stretches where the announcer's track is above -50 dBFS, from python's wave module.
windows=$(python3 - "$work/mix-lead.wav" <<'PY'
import struct, sys, wave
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
[ -n "$windows" ] || { echo "no voice cue was heard"; fail=1; }
while read -r at length; do
  [ -n "$at" ] || continue
  voice=$(stat "$work/mix-lead.wav" "RMS lev dB" trim "$at" "$length")
  beds=$(stat "$work/mix-beds.wav" "RMS lev dB" trim "$at" "$length")
  margin=$(python3 -c "print('%.1f' % ($voice - $beds))")
  echo "voice cue at ${at} s for ${length} s: voice ${voice} dB RMS, music and ambience ${beds} dB RMS, ${margin} dB apart"
  python3 -c "import sys; sys.exit(0 if $margin >= 6.0 else 1)" || fail=1
done <<< "$windows"

sox -V1 "$work/mix.wav" "$work/left.wav" remix 1
sox -V1 "$work/mix.wav" "$work/right.wav" remix 2
sox -V1 -m "$work/left.wav" -v -1 "$work/right.wav" "$work/side.wav"
side=$(sox -V1 "$work/side.wav" -n stats 2>&1 | awk 'index($0, "RMS lev dB") == 1 { print $NF }')
echo "left minus right: ${side} dB RMS (-inf would mean identical channels)"
[ "$side" != "-inf" ] || fail=1
echo "mix RMS $(sox -V1 "$work/mix.wav" -n stats 2>&1 | awk 'index($0, "RMS lev dB") == 1 { print $(NF - 2) }') dB; files in $work"
exit $fail
