#!/usr/bin/env bash
# Writes every sound of the game into resources/sounds/ (or the folder given as $1): the announcer's spoken cues
# (espeak-ng), the effects, the menu music and the sea ambience (sox). Every file is 16-bit PCM WAV at 44100 Hz,
# mono. The output is repeatable: sox runs with -R (seeded noise and dither), espeak-ng is deterministic.
# Needs: espeak-ng, sox (both in scripts/packages.txt).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../resources/sounds}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every intermediate file is mono float at the final rate, so sox never has to guess when mixing or joining.
SOX=(sox -R -V1)
RAW=(-r 44100 -c 1 -b 32 -e floating-point)
FINAL=(-r 44100 -c 1 -b 16 -e signed-integer)

# tone FILE SECONDS SYNTH-ARGS... : a synthesized sound into a work file.
tone() {
  local file="$1" seconds="$2"
  shift 2
  "${SOX[@]}" -n "${RAW[@]}" "$work/$file" synth "$seconds" "$@"
}
# mix OUT IN... : sums work files (sox -m scales each input by 1/n; callers set the level afterwards).
mix() {
  local target="$1"
  shift
  local inputs=()
  for f in "$@"; do inputs+=("$work/$f"); done
  "${SOX[@]}" -m "${inputs[@]}" "${RAW[@]}" "$work/$target"
}
# join OUT IN... : plays work files one after the other.
join() {
  local target="$1"
  shift
  local inputs=()
  for f in "$@"; do inputs+=("$work/$f"); done
  "${SOX[@]}" "${inputs[@]}" "${RAW[@]}" "$work/$target"
}
# finish IN NAME PEAK-DB [EFFECTS...] : normalizes a work file to PEAK-DB and writes resources/sounds/NAME.wav.
finish() {
  local source="$1" name="$2" peak="$3"
  shift 3
  "${SOX[@]}" "$work/$source" "${FINAL[@]}" "$out/$name.wav" "$@" gain -n "$peak"
}

# ---- The announcer: short exclamations, fast and high, with a little room so they sound like a game show. ----
# say NAME TEXT : espeak-ng at 22050 Hz, resampled, trimmed of leading and trailing silence.
say() {
  local name="$1" text="$2"
  espeak-ng -v en-us+m3 -s 165 -p 68 -a 180 -m -w "$work/$name.voice.wav" \
    "<speak><prosody pitch=\"+15%\" range=\"x-high\">$text</prosody></speak>"
  "${SOX[@]}" "$work/$name.voice.wav" "${RAW[@]}" "$work/$name.wav" \
    silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
    highpass 100 equalizer 3000 1q +4 compand 0.01,0.2 -60,-60,-30,-15,-10,-6,0,-3 -5 \
    pad 0.01 0.3 reverb 20 50 40 reverse silence 1 0.005 0.05% reverse
  finish "$name.wav" "$name" -1
}

say c_titleread "Splorna!"
say c_choosemap "Choose a map!"
say c_choosestick "Choose your stickman!"
say c_choosetuck "Choose your trick!"
say c_ok "OK!"
say c_good "Good!"
say c_cool "Cool!"
say c_awsome "Awesome!"
say c_amazing "Amazing!"
say c_perfect "Perfect!"
say c_unbelievable "Unbelievable!"
say c_righton "Right on!"
say c_gothit "Got hit!"
say c_backflop "Backflop!"
say c_bellyflop "Bellyflop!"
say c_stilltuck "Still tucking!"
say c_nottuck "You did not tuck!"
say c_missedlanding "Missed landing!"

# ---- Effects ----

# Water splash: a short drop "bloop" into a hiss of filtered noise that dies away.
tone splash.noise.wav 0.9 whitenoise
"${SOX[@]}" "$work/splash.noise.wav" "${RAW[@]}" "$work/splash.hiss.wav" \
  highpass 300 lowpass 4500 fade p 0.01 0.9 0.85
tone splash.drop.wav 0.12 sine 700-180 fade q 0.005 0.12 0.08
"${SOX[@]}" "$work/splash.drop.wav" "${RAW[@]}" "$work/splash.drop.padded.wav" pad 0 0.78
mix splash.wav splash.hiss.wav splash.drop.padded.wav
finish splash.wav c_watersplash -2 pad 0 0.25 reverb 30 50 60

# Hit: a low falling thump with a burst of dull noise (a limb slapping a platform).
tone hit.body.wav 0.25 sine 110-40 fade l 0 0.25 0.22
tone hit.slap.wav 0.25 brownnoise lowpass 500 fade p 0 0.25 0.22
mix hit.wav hit.body.wav hit.slap.wav
finish hit.wav c_hit -1 overdrive 8

# Coin pick-up: two short rising sine blips (B5 then E6).
tone coin.a.wav 0.07 sine B5 fade q 0.003 0.07 0.02
tone coin.b.wav 0.2 sine E6 fade q 0.003 0.2 0.16
join coin.wav coin.a.wav coin.b.wav
finish coin.wav c_coinpickup -3

# Counter tick: a very short bright click for each step of the coin counter.
tone tick.wav 0.03 square 2200 highpass 1200 fade l 0 0.03 0.027
finish tick.wav c_anxu -6

# Button click and the plucked "tung" of the scene's buttons.
tone click.wav 0.025 square 1500 lowpass 5000 fade l 0 0.025 0.022
finish click.wav c_buttonplayer -4
tone tung.wav 0.3 pluck A4 fade 0 0.3 0.2
finish tung.wav c_buttontung -3

# Record fanfare: a bright major arpeggio (C5 E5 G5) that lands on a held C major chord.
brass() {  # brass FILE SECONDS NOTE : a softened saw with a little square for bite
  local file="$1" seconds="$2" note="$3"
  tone "$file.saw.wav" "$seconds" sawtooth "$note" lowpass 2800 fade 0.01 "$seconds" 0.04
  tone "$file.sq.wav" "$seconds" square "$note" lowpass 1800 fade 0.01 "$seconds" 0.04 vol 0.3
  mix "$file" "$file.saw.wav" "$file.sq.wav"
}
brass best.1.wav 0.12 C5
brass best.2.wav 0.12 E5
brass best.3.wav 0.12 G5
for n in C5 E5 G5 C6; do
  tone "best.chord.$n.wav" 0.7 sawtooth "$n" lowpass 3000 fade 0.01 0.7 0.45
done
mix best.chord.wav best.chord.C5.wav best.chord.E5.wav best.chord.G5.wav best.chord.C6.wav
join best.wav best.1.wav best.2.wav best.3.wav best.chord.wav
finish best.wav c_best -1 pad 0 0.4 reverb 30 50 70

# Two-player success: a quick rising bell pair; failure: a falling "wah-wah" on a muted saw.
bell() {  # bell FILE SECONDS NOTE OCTAVE-ABOVE : a struck sine with its octave partial, ringing out
  local file="$1" seconds="$2" note="$3" upper="$4"
  tone "$file.a.wav" "$seconds" sine "$note" fade l 0.002 "$seconds" "$seconds"
  tone "$file.b.wav" "$seconds" sine "$upper" fade l 0.002 "$seconds" "$seconds" vol 0.35
  mix "$file" "$file.a.wav" "$file.b.wav"
}
bell jumpok.a.wav 0.12 G5 G6
bell jumpok.b.wav 0.45 D6 D7
join jumpok.wav jumpok.a.wav jumpok.b.wav
finish jumpok.wav c_jumpok -2 pad 0 0.2 reverb 20 50 50
tone jumpfailed.a.wav 0.28 sawtooth 392-370 lowpass 900 tremolo 6 40 fade q 0.02 0.28 0.06
tone jumpfailed.b.wav 0.55 sawtooth 349-311 lowpass 700 tremolo 5 60 fade q 0.02 0.55 0.3
join jumpfailed.wav jumpfailed.a.wav jumpfailed.b.wav
finish jumpfailed.wav c_jumpfailed -2

# Fireworks: a rocket's boom and, after it, a scatter of crackles that fade out.
tone fw.boom.wav 1.3 sine 90-35 fade l 0 1.3 1.25
tone fw.rumble.wav 1.3 brownnoise lowpass 350 fade p 0.005 1.3 1.2
crackles=()
i=0
# Fixed offsets (seconds) and levels: a hand-made scatter, so the file is the same on every run.
for crackle in 0.18:0.9 0.23:0.7 0.27:1.0 0.31:0.6 0.36:0.8 0.40:0.5 0.46:0.7 0.52:0.4 0.55:0.6 0.61:0.35 \
  0.68:0.45 0.74:0.3 0.79:0.35 0.88:0.25 0.95:0.2 1.04:0.15; do
  at="${crackle%%:*}"
  level="${crackle##*:}"
  tone "fw.c$i.wav" 0.012 whitenoise highpass 2500 fade l 0 0.012 0.01 vol "$level" pad "$at" 0
  crackles+=("fw.c$i.wav")
  i=$((i + 1))
done
mix fw.crackle.wav "${crackles[@]}"
"${SOX[@]}" "$work/fw.crackle.wav" "${RAW[@]}" "$work/fw.crackle.loud.wav" gain -n -3 pad 0 0.2
mix fw.boomall.wav fw.boom.wav fw.rumble.wav
"${SOX[@]}" "$work/fw.boomall.wav" "${RAW[@]}" "$work/fw.boom.loud.wav" gain -n -3
mix fireworks.wav fw.boom.loud.wav fw.crackle.loud.wav
finish fireworks.wav c_fireworks -1 pad 0 0.4 reverb 40 50 80

# Water wash (c_songnuoc, a layer of the one-player scene's ambience, looping): one wave rolling in and out,
# then the calm before the next; it starts and ends in silence, so the loop has no seam.
tone wave.wav 2.5 pinknoise lowpass 1400 highpass 80 fade q 1.0 2.5 1.3
finish wave.wav c_songnuoc -4 pad 0 4.5

# Take-off whoosh (c_takeoff): air rushing past as the diver leaves the platform, rising in pitch.
tone takeoff.wav 0.6 pinknoise highpass 250 lowpass 5000 fade h 0.12 0.6 0.4 bend 0,600,0.45
finish takeoff.wav c_takeoff -3

# ---- Loops: each is built from a longer render so its end flows into its start without a click. ----

# Menu music: 16 s (8 bars of 4/4 at 120 beats a minute), a C major pentatonic tune in eighths over a bass
# (C Am F G twice) and soft off-beat ticks. Rendered twice with the room effect, then the second pass is kept, so
# the reverb tail of the last bar rings into the first exactly as it does on every repeat.
eighth=0.25
melody=(
  E5 G5 A5 G5 E5 D5 C5 D5   E5 G5 A5 C6 A5 G5 E5 -
  A5 G5 E5 D5 C5 D5 E5 G5   D5 E5 D5 C5 A4 C5 D5 -
  E5 G5 A5 G5 E5 D5 C5 D5   E5 G5 A5 C6 D6 C6 A5 -
  G5 A5 G5 E5 D5 C5 D5 E5   C5 - G4 A4 C5 - - -
)
bassline=(C3 C3 G2 C3 A2 A2 E2 A2 F2 F2 C3 F2 G2 G2 D3 G2
          C3 C3 G2 C3 A2 A2 E2 A2 F2 F2 C3 F2 G2 G2 B2 G2)
notes=()
i=0
for n in "${melody[@]}"; do
  if [[ "$n" == "-" ]]; then
    tone "m$i.wav" "$eighth" sine 0 vol 0
  else
    # A plucked tone with a touch of triangle for body; ends at zero inside its own eighth.
    tone "m$i.p.wav" "$eighth" pluck "$n" fade 0.002 "$eighth" 0.06
    tone "m$i.t.wav" "$eighth" triangle "$n" fade l 0.005 "$eighth" 0.2 vol 0.4
    mix "m$i.wav" "m$i.p.wav" "m$i.t.wav"
  fi
  notes+=("m$i.wav")
  i=$((i + 1))
done
join music.melody.wav "${notes[@]}"
bass=()
i=0
for n in "${bassline[@]}"; do
  tone "b$i.wav" 0.5 triangle "$n" fade q 0.01 0.5 0.15
  bass+=("b$i.wav")
  i=$((i + 1))
done
join music.bass.wav "${bass[@]}"
ticks=()
for i in $(seq 0 31); do
  tone "h$i.wav" 0.04 whitenoise highpass 7000 fade l 0 0.04 0.035 pad 0.25 0.21
  ticks+=("h$i.wav")
done
join music.ticks.wav "${ticks[@]}"
"${SOX[@]}" "$work/music.melody.wav" "${RAW[@]}" "$work/music.melody.lvl.wav" gain -n -3
"${SOX[@]}" "$work/music.bass.wav" "${RAW[@]}" "$work/music.bass.lvl.wav" gain -n -4
"${SOX[@]}" "$work/music.ticks.wav" "${RAW[@]}" "$work/music.ticks.lvl.wav" gain -n -16
mix music.once.wav music.melody.lvl.wav music.bass.lvl.wav music.ticks.lvl.wav
join music.twice.wav music.once.wav music.once.wav
"${SOX[@]}" "$work/music.twice.wav" "${RAW[@]}" "$work/music.loop.wav" reverb 25 50 60 trim 16 16
finish music.loop.wav bgmusic -3

# Sea ambience: 12 s of brown and pink surf. The last 2 s of a 14 s render are cross-faded (equal power) into the
# first 2 s; a 1/6 Hz swell (two full cycles) is applied after, so both noise and swell are continuous at the seam.
tone sea.brown.wav 14 brownnoise lowpass 700
tone sea.pink.wav 14 pinknoise lowpass 2500 highpass 150 vol 0.35
mix sea.raw.wav sea.brown.wav sea.pink.wav
"${SOX[@]}" "$work/sea.raw.wav" "${RAW[@]}" "$work/sea.body.wav" trim 2 10
"${SOX[@]}" "$work/sea.raw.wav" "${RAW[@]}" "$work/sea.head.wav" trim 0 2 fade q 2
"${SOX[@]}" "$work/sea.raw.wav" "${RAW[@]}" "$work/sea.tail.wav" trim 12 2 fade q 0 2 2
"${SOX[@]}" -m -v 1 "$work/sea.head.wav" -v 1 "$work/sea.tail.wav" "${RAW[@]}" "$work/sea.seam.wav"
join sea.loop.wav sea.seam.wav sea.body.wav
"${SOX[@]}" "$work/sea.loop.wav" "${RAW[@]}" "$work/sea.swell.wav" tremolo 0.1666667 45
finish sea.swell.wav s_songbiendatdao -6

# Wind (c_tienggio, a layer of the one-player scene's ambience, looping): 8 s of breeze through a slowly moving
# band, gusting twice. Built like the sea: the last 2 s of a 10 s render cross-faded into the first 2 s.
tone wind.raw.wav 10 pinknoise bandpass 700 0.8q
"${SOX[@]}" "$work/wind.raw.wav" "${RAW[@]}" "$work/wind.body.wav" trim 2 6
"${SOX[@]}" "$work/wind.raw.wav" "${RAW[@]}" "$work/wind.head.wav" trim 0 2 fade q 2
"${SOX[@]}" "$work/wind.raw.wav" "${RAW[@]}" "$work/wind.tail.wav" trim 8 2 fade q 0 2 2
"${SOX[@]}" -m -v 1 "$work/wind.head.wav" -v 1 "$work/wind.tail.wav" "${RAW[@]}" "$work/wind.seam.wav"
join wind.loop.wav wind.seam.wav wind.body.wav
"${SOX[@]}" "$work/wind.loop.wav" "${RAW[@]}" "$work/wind.gusts.wav" tremolo 0.25 60
finish wind.gusts.wav c_tienggio -6

# Motorbike engine (the props' bike): a 1 s idle rumble; 45 Hz, 90 Hz and a 25 Hz throb fit whole cycles in it.
# Rendered 2 s long and the second one kept, so the filter has settled and the end meets the start.
tone bike.low.wav 2 sawtooth 45 lowpass 600
tone bike.high.wav 2 sawtooth 90 lowpass 400 vol 0.4
mix bike.raw.wav bike.low.wav bike.high.wav
"${SOX[@]}" "$work/bike.raw.wav" "${RAW[@]}" "$work/bike.loop.wav" tremolo 25 50 overdrive 6 trim 1 1
finish bike.loop.wav motorbike -6

echo "make_sounds: wrote $(ls "$out"/*.wav | wc -l) files to $out ($(du -ch "$out"/*.wav | tail -1 | cut -f1))"
