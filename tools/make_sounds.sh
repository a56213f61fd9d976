#!/usr/bin/env bash
# Writes every sound of the game into resources/sounds/ (or the folder given as $1) from our own sources: the
# announcer's spoken cues (espeak-ng, then sox for the delivery and the arena's sound), the menu theme and the
# record fanfare (note data in tools/music/, turned into MIDI by tools/music/notes_to_midi.py and played by
# FluidSynth with the General MIDI sound font of Debian's fluid-soundfont-gm), and the effects and the sea's
# ambience (sox). Short cues are 16-bit PCM WAV at 44100 Hz; the long loops (music and ambience) are Ogg Vorbis
# at 44100 Hz, which the game decodes when it loads them. resources/sounds/README.md lists every file.
#
# The output is the same on every run: sox runs with -R (seeded noise and dither), espeak-ng and FluidSynth are
# deterministic (FluidSynth's chorus is off: its free-running modulation would make each pass of a loop differ),
# and oggenc is given a fixed stream serial number. tests/sound/SoundGeneratorTest.cpp runs this script and
# compares its output with the files in the repository, byte for byte.
# Needs: espeak-ng, sox, fluidsynth, fluid-soundfont-gm, vorbis-tools, python3 (see scripts/packages.txt).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../resources/sounds}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for tool in espeak-ng sox fluidsynth oggenc python3; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (see scripts/packages.txt)" >&2; exit 1; }
done
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
[ -f "$font" ] || { echo "make_sounds: $font is missing (apt-get install fluid-soundfont-gm)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Intermediate files are float at the final rate, mono (RAW) or stereo (RAW2), so sox never has to guess.
SOX=(sox -R -V1)
RAW=(-r 44100 -c 1 -b 32 -e floating-point)
RAW2=(-r 44100 -c 2 -b 32 -e floating-point)
FINAL=(-r 44100 -b 16 -e signed-integer)

# tone FILE SECONDS SYNTH-ARGS... : a synthesized mono sound into a work file.
tone() {
  local file="$1" seconds="$2"
  shift 2
  "${SOX[@]}" -n "${RAW[@]}" "$work/$file" synth "$seconds" "$@"
}
# fx IN OUT EFFECTS... : runs sox effects from one work file into another, keeping its channels.
fx() {
  local in="$1" target="$2"
  shift 2
  "${SOX[@]}" "$work/$in" -r 44100 -b 32 -e floating-point "$work/$target" "$@"
}
# mix OUT IN... : sums work files of the same channel count (sox -m scales each by 1/n; callers set levels).
mix() {
  local target="$1"
  shift
  local inputs=()
  for f in "$@"; do inputs+=("$work/$f"); done
  "${SOX[@]}" -m "${inputs[@]}" -r 44100 -b 32 -e floating-point "$work/$target"
}
# join OUT IN... : plays work files one after the other.
join() {
  local target="$1"
  shift
  local inputs=()
  for f in "$@"; do inputs+=("$work/$f"); done
  "${SOX[@]}" "${inputs[@]}" -r 44100 -b 32 -e floating-point "$work/$target"
}
# place IN OUT LEFT RIGHT : a mono work file into stereo with the given gains on each side.
place() {
  "${SOX[@]}" "$work/$1" "${RAW2[@]}" "$work/$2" remix "1v$3" "1v$4"
}
# finish IN NAME PEAK-DB [EFFECTS...] : normalizes a work file to PEAK-DB and writes resources/sounds/NAME.wav.
finish() {
  local source="$1" name="$2" peak="$3"
  shift 3
  "${SOX[@]}" "$work/$source" "${FINAL[@]}" "$out/$name.wav" "$@" gain -n "$peak"
}
# finish_ogg IN NAME QUALITY EFFECTS... : writes resources/sounds/NAME.ogg at the Vorbis quality given (0..10),
# after the effects that set its level.
finish_ogg() {
  local source="$1" name="$2" quality="$3"
  shift 3
  "${SOX[@]}" "$work/$source" "${FINAL[@]}" "$work/$name.pcm.wav" "$@"
  oggenc -Q --serial 1 -q "$quality" -o "$out/$name.ogg" "$work/$name.pcm.wav"
}
# loudness IN RMS-DB [PEAK-DB] : the gain (dB) that brings a work file's RMS to RMS-DB, held back so that its
# peak stays at PEAK-DB or below (-1.5 dBFS unless given: the encoder may lift a peak a little).
loudness() {
  "${SOX[@]}" "$work/$1" -n stats 2>&1 | python3 -c "
import sys
figures = {l[:10].strip(): l.split()[-1] for l in sys.stdin if l.startswith(('RMS lev dB', 'Pk lev dB'))}
rms, peak = float(figures['RMS lev dB']), float(figures['Pk lev dB'])
print('%.2f' % min($2 - rms, ${3:--1.5} - peak))"
}
# midi NOTES OUT.wav TIMES TAIL GAIN : renders note data with FluidSynth (chorus off, the font's reverb on).
midi() {
  local notes="$1" target="$2" times="$3" tail="$4" gain="$5"
  python3 "$here/music/notes_to_midi.py" "$here/music/$notes" "$work/$target.mid" --times "$times" --tail "$tail" \
    >"$work/$target.seconds"
  fluidsynth -q -n -i -C 0 -R 1 -g "$gain" -r 44100 -O s16 -T wav -F "$work/$target.s16.wav" "$font" \
    "$work/$target.mid" >/dev/null
  "${SOX[@]}" "$work/$target.s16.wav" "${RAW2[@]}" "$work/$target"
}
# seamless IN OUT SECONDS FADE : a loop of SECONDS from a render FADE seconds longer, its last FADE seconds
# cross-faded (equal power) into its first, so the noise runs on through the seam without a click.
seamless() {
  local in="$1" target="$2" seconds="$3" fade="$4"
  fx "$in" "$target.body.wav" trim "$fade" "$(python3 -c "print($seconds - $fade)")"
  fx "$in" "$target.head.wav" trim 0 "$fade" fade q "$fade"
  fx "$in" "$target.tail.wav" trim "$seconds" "$fade" fade q 0 "$fade" "$fade"
  "${SOX[@]}" -m -v 1 "$work/$target.head.wav" -v 1 "$work/$target.tail.wav" -r 44100 -b 32 -e floating-point \
    "$work/$target.seam.wav"
  join "$target" "$target.seam.wav" "$target.body.wav"
}

# ---- The announcer ----
# Each line is spoken by espeak-ng, then given its delivery and the sound of an arena: a presence lift, fast
# compression so every syllable carries, a slap of the far wall and a short stereo room. The verdicts rise with
# the grade: each step up is spoken higher, slower and louder, UNBELIEVABLE drawn out at the top; the failures
# are spoken low and sag in pitch as they go, a comic groan.
# say NAME TEXT ESPEAK-PITCH WORDS-A-MINUTE RMS-DB STRETCH BEND-CENTS ECHO-DELAY-MS
#   STRETCH > 1 draws the line out without changing its pitch; BEND-CENTS bends the second half (negative falls).
say() {
  local name="$1" text="$2" pitch="$3" speed="$4" level="$5" stretch="$6" bend="$7" echo_ms="$8"
  espeak-ng -v en-us+m3 -s "$speed" -p "$pitch" -a 190 -m -w "$work/$name.voice.wav" \
    "<speak><prosody range=\"x-high\">$text</prosody></speak>"
  fx "$name.voice.wav" "$name.dry.wav" channels 1 rate 44100 \
    silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse tempo -s "$(python3 -c "print(1 / $stretch)")"
  if [[ "$bend" != 0 ]]; then
    local length
    length=$(soxi -D "$work/$name.dry.wav")
    fx "$name.dry.wav" "$name.bent.wav" bend -f 25 "$(python3 -c "print('%.3f,%d,%.3f' % ($length * 0.35, $bend, $length * 0.6))")"
  else
    cp "$work/$name.dry.wav" "$work/$name.bent.wav"
  fi
  fx "$name.bent.wav" "$name.arena.wav" highpass 110 equalizer 3200 1.2q +5 equalizer 200 1q -2 \
    compand 0.005,0.12 -60,-60,-36,-18,-12,-7,0,-4 -4 \
    echo 0.85 0.6 "$echo_ms" 0.18 pad 0 0.45
  "${SOX[@]}" "$work/$name.arena.wav" "${RAW2[@]}" "$work/$name.stereo.wav" remix 1 1
  fx "$name.stereo.wav" "$name.room.wav" reverb -w 35 55 30 100 12
  "${SOX[@]}" -m -v 1 "$work/$name.stereo.wav" -v 0.35 "$work/$name.room.wav" -r 44100 -b 32 -e floating-point \
    "$work/$name.wav" reverse silence 1 0.005 0.02% reverse
  # Brought to its RMS with its few highest peaks held by sox's limiter (the last 6 dB of gain go through it,
  # then 2 dB come off for the encoder's overshoot), so a line with sharp consonants is as loud as the others of
  # its grade. The limiter and those 2 dB leave a line about 3.4 dB under the RMS it was brought to: it is
  # aimed that much higher.
  local gain
  gain=$(python3 -c "print($(loudness "$name.wav" "$level + 3.4" 6) - 6)")
  finish_ogg "$name.wav" "$name" 4 gain "$gain" gain -l 6 gain -2
}

#   name             text                 pitch speed  RMS  stretch bend echo
say c_titleread      "Splorna!"             70   150  -17    1.15     0    70
say c_choosemap      "Choose a map!"        62   165  -19    1.0      0    60
say c_choosestick    "Choose your stickman!" 62  165  -19    1.0      0    60
say c_choosetuck     "Choose your trick!"   62   165  -19    1.0      0    60
say c_ok             "OK!"                  42   170  -22    1.0      0    50
say c_good           "Good!"                50   165  -21    1.0      0    55
say c_cool           "Cool!"                58   160  -20    1.05     0    60
say c_righton        "Right on!"            60   160  -19.5  1.05     0    60
say c_awsome         "Awesome!"             66   155  -19    1.1      0    65
say c_amazing        "Amazing!"             74   150  -18    1.15     0    70
say c_perfect        "Perfect!"             82   145  -17    1.2      0    75
say c_unbelievable   "Unbelievable!"        92   135  -15.5  1.35     0    85
say c_gothit         "Got hit!"             38   150  -20    1.1   -500    55
say c_backflop       "Backflop!"            36   145  -20    1.15  -600    55
say c_bellyflop      "Bellyflop!"           36   145  -20    1.15  -600    55
say c_stilltuck      "Still tucking!"       38   150  -20    1.1   -500    55
say c_nottuck        "You did not tuck!"    38   150  -20    1.1   -500    55
say c_missedlanding  "Missed landing!"      38   150  -20    1.1   -500    55

# ---- Effects ----

# Water splash (a clean entry cuts the water): a crisp "rip", a short burst of bright noise tearing downward in
# pitch, then small bubbles, spread a little to both sides.
tone splash.rip.wav 0.22 whitenoise highpass 1800 lowpass 9000 fade p 0.004 0.22 0.2
fx splash.rip.wav splash.ripbend.wav bend -f 25 0.02,-700,0.18
tone splash.body.wav 0.45 pinknoise bandpass 900 1.5q fade p 0.01 0.45 0.4
bubbles=()
i=0
for bubble in 0.12:1400:0.5 0.17:1750:0.4 0.21:1200:0.45 0.27:2100:0.3 0.33:1550:0.25 0.41:1900:0.2; do
  IFS=: read -r at freq level <<<"$bubble"
  tone "splash.b$i.wav" 0.04 sine "$freq-$((freq * 3 / 2))" fade q 0.002 0.04 0.03 vol "$level" pad "$at" 0
  bubbles+=("splash.b$i.wav")
  i=$((i + 1))
done
mix splash.bubbles.wav "${bubbles[@]}"
fx splash.bubbles.wav splash.bubbles.lvl.wav gain -n -6 pad 0 0.2
fx splash.body.wav splash.body.lvl.wav gain -n -8 pad 0 0.2
fx splash.ripbend.wav splash.rip.lvl.wav gain -n -1 pad 0 0.45
mix splash.mono.wav splash.rip.lvl.wav splash.body.lvl.wav splash.bubbles.lvl.wav
place splash.mono.wav splash.l.wav 1 0.7
fx splash.mono.wav splash.late.wav pad 0.012 0
place splash.late.wav splash.r.wav 0.7 1
mix splash.wav splash.l.wav splash.r.wav
finish splash.wav c_watersplash -2 reverb -w 20 50 40 100 0 -8

# The slap of a failed entry (c_waterslap: a bellyflop, a backflop, a crooked landing): a hard flat crack, the
# thwack of a body hitting the water, and a heavy spray thrown wide to both sides that takes a while to fall.
tone slap.crack.wav 0.03 whitenoise bandpass 1600 0.7q overdrive 12 fade l 0 0.03 0.028
tone slap.body.wav 0.18 sine 190-55 fade l 0.001 0.18 0.16
fx slap.crack.wav slap.crack.lvl.wav gain -n -1 pad 0 1.07
fx slap.body.wav slap.body.lvl.wav gain -n -3 pad 0 0.92
# The spray's two sides come from different stretches of noise; the crack and the thwack are in the middle.
tone slap.spray.long.wav 2.3 pinknoise lowpass 3500 highpass 200
fx slap.spray.long.wav slap.spray.l.wav trim 0 1.1 fade p 0.02 1.1 1.0 gain -n -9
fx slap.spray.long.wav slap.spray.r.wav trim 1.2 1.1 fade p 0.02 1.1 1.0 gain -n -9
"${SOX[@]}" -M "$work/slap.spray.l.wav" "$work/slap.spray.r.wav" "${RAW2[@]}" "$work/slap.spray.stereo.wav"
mix slap.hit.wav slap.crack.lvl.wav slap.body.lvl.wav
place slap.hit.wav slap.hit.stereo.wav 1 1
mix slap.wav slap.hit.stereo.wav slap.spray.stereo.wav
finish slap.wav c_waterslap -1.5 pad 0 0.2 reverb -w 25 50 50 100 0 -8

# Hit: a low falling thump with a burst of dull noise (a limb slapping a platform).
tone hit.body.wav 0.25 sine 110-40 fade l 0 0.25 0.22
tone hit.slap.wav 0.25 brownnoise lowpass 500 fade p 0 0.25 0.22
mix hit.wav hit.body.wav hit.slap.wav
finish hit.wav c_hit -1.5 overdrive 8

# Coin pick-up: two bright rising blips (B5 then E6) with a bell's octave, the second ringing out and
# shimmering from left to right.
tone coin.a.wav 0.07 sine B5 fade q 0.002 0.07 0.02
tone coin.a8.wav 0.07 sine B6 fade q 0.002 0.07 0.03 vol 0.3
tone coin.b.wav 0.32 sine E6 fade l 0.002 0.32 0.3
tone coin.b8.wav 0.32 sine E7 fade l 0.002 0.32 0.2 vol 0.25
mix coin.a.mix.wav coin.a.wav coin.a8.wav
mix coin.b.mix.wav coin.b.wav coin.b8.wav
join coin.mono.wav coin.a.mix.wav coin.b.mix.wav
fx coin.mono.wav coin.stereo.wav remix 1 1 synth sine amod 6 60 0 sine amod 6 60 50
finish coin.stereo.wav c_coinpickup -3 pad 0 0.15 reverb -w 20 50 30 100 0 -6

# Counter tick: a very short bright click for each step of the coin counter.
tone tick.wav 0.03 square 2200 highpass 1200 fade l 0 0.03 0.027
finish tick.wav c_anxu -6

# Button click and the plucked "tung" of the scene's buttons.
tone click.wav 0.025 square 1500 lowpass 5000 fade l 0 0.025 0.022
finish click.wav c_buttonplayer -4
tone tung.wav 0.3 pluck A4 fade 0 0.3 0.2
finish tung.wav c_buttontung -3

# Record fanfare: a brass section's rising call onto a held C major chord over timpani and a crash
# (tools/music/record_fanfare.notes), trimmed to its ring-out.
midi record_fanfare.notes best.render.wav 1 1.5 0.6
fx best.render.wav best.wav trim 0 4.4 fade q 0 4.4 1.0
finish_ogg best.wav c_best 4 gain -n -1.5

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

# Fireworks: a rocket's boom and, after it, a scatter of crackles that fly out to both sides and fade.
tone fw.boom.wav 1.3 sine 90-35 fade l 0 1.3 1.25
tone fw.rumble.wav 1.3 brownnoise lowpass 350 fade p 0.005 1.3 1.2
mix fw.boomall.wav fw.boom.wav fw.rumble.wav
fx fw.boomall.wav fw.boom.lvl.wav gain -n -3
place fw.boom.lvl.wav fw.boom.stereo.wav 1 1
crackles=()
i=0
# Fixed offsets (seconds), levels and sides: a hand-made scatter, so the file is the same on every run.
for crackle in 0.18:0.9:1:0.3 0.23:0.7:0.3:1 0.27:1.0:0.8:0.6 0.31:0.6:0.2:1 0.36:0.8:1:0.2 0.40:0.5:0.6:0.9 \
  0.46:0.7:1:0.4 0.52:0.4:0.3:1 0.55:0.6:0.9:0.5 0.61:0.35:0.2:1 0.68:0.45:1:0.3 0.74:0.3:0.5:1 \
  0.79:0.35:1:0.6 0.88:0.25:0.3:1 0.95:0.2:1:0.4 1.04:0.15:0.5:1; do
  IFS=: read -r at level left right <<<"$crackle"
  tone "fw.c$i.mono.wav" 0.012 whitenoise highpass 2500 fade l 0 0.012 0.01 vol "$level" pad "$at" 0.2
  place "fw.c$i.mono.wav" "fw.c$i.wav" "$left" "$right"
  crackles+=("fw.c$i.wav")
  i=$((i + 1))
done
mix fw.crackle.wav "${crackles[@]}"
fx fw.crackle.wav fw.crackle.loud.wav gain -n -3 pad 0 0.1
mix fireworks.wav fw.boom.stereo.wav fw.crackle.loud.wav
fx fireworks.wav fireworks.room.wav pad 0 0.4 reverb -w 40 50 80 100 0
finish_ogg fireworks.room.wav c_fireworks 4 gain -n -1.5

# Take-off whoosh (c_takeoff): air rushing past as the diver leaves the platform, rising in pitch and sweeping
# from one side to the other.
tone takeoff.wav 0.6 pinknoise highpass 250 lowpass 5000 fade h 0.12 0.6 0.4 bend 0,600,0.45
fx takeoff.wav takeoff.stereo.wav remix 1 1 synth sine amod 0.8 40 75 sine amod 0.8 40 25
finish takeoff.stereo.wav c_takeoff -3

# Tuck whoosh (c_tuckwhoosh): a short "fwip" of air as the diver pulls in, falling in pitch and crossing from
# one side to the other faster than the take-off's.
tone tuck.wav 0.35 pinknoise highpass 400 lowpass 6000 fade h 0.04 0.35 0.26 bend 0,-500,0.3
fx tuck.wav tuck.stereo.wav remix 1 1 synth sine amod 1.4 40 25 sine amod 1.4 40 75
finish tuck.stereo.wav c_tuckwhoosh -4

# Motorbike engine (the props' bike): a 1 s idle rumble; 45 Hz, 90 Hz and a 25 Hz throb fit whole cycles in it.
# Rendered 2 s long and the second one kept, so the filter has settled and the end meets the start.
tone bike.low.wav 2 sawtooth 45 lowpass 600
tone bike.high.wav 2 sawtooth 90 lowpass 400 vol 0.4
mix bike.raw.wav bike.low.wav bike.high.wav
fx bike.raw.wav bike.loop.wav tremolo 25 50 overdrive 6 trim 1 1
finish bike.loop.wav motorbike -6

# ---- Loops (Ogg Vorbis): each ends where it starts, so it repeats without a seam. ----

# The menu theme (tools/music/menu_theme.notes): 64 s. The song is played twice and the second pass kept: the
# reverb and the last notes of the first pass ring into its start exactly as they do on every repeat.
midi menu_theme.notes theme.render.wav 2 2 0.62
seconds=$(cat "$work/theme.render.wav.seconds")
fx theme.render.wav theme.loop.wav trim "$seconds" "$seconds"
finish_ogg theme.loop.wav bgmusic 3 gain 2.8

# The sea's ambience, three layers of different lengths (23, 29 and 61 s) so that together they never repeat
# within a minute; each is in stereo, the two sides made from different stretches of the noise.
# stereo_noise OUT SECONDS TYPE EFFECTS... : noise whose left and right sides are unrelated.
stereo_noise() {
  local target="$1" seconds="$2" type="$3"
  shift 3
  tone "$target.long.wav" "$(python3 -c "print($seconds * 2 + 1)")" "$type" "$@"
  fx "$target.long.wav" "$target.left.wav" trim 0 "$seconds"
  fx "$target.long.wav" "$target.right.wav" trim "$(python3 -c "print($seconds + 1)")" "$seconds"
  "${SOX[@]}" -M "$work/$target.left.wav" "$work/$target.right.wav" "${RAW2[@]}" "$work/$target"
}

# The sea (s_songbiendatdao): 23 s of brown and pink surf, swelling on one side and then the other with a slow
# movement (two full cycles in the loop, so it is continuous at the seam).
stereo_noise sea.brown.wav 25 brownnoise lowpass 700
stereo_noise sea.pink.wav 25 pinknoise lowpass 2500 highpass 150 vol 0.35
mix sea.raw.wav sea.brown.wav sea.pink.wav
seamless sea.raw.wav sea.loop.wav 23 2
fx sea.loop.wav sea.moving.wav synth sine amod "$(python3 -c "print(2 / 23)")" 30 0 \
  sine amod "$(python3 -c "print(2 / 23)")" 30 50
finish_ogg sea.moving.wav s_songbiendatdao 1 gain -n -3

# The waves (c_songnuoc): 29 s with five waves washing in at uneven times, each from its own place along the
# shore, a rush of surf as it breaks and a hiss of foam as it draws back. It starts and ends in calm.
waves=()
i=0
for wave in 0.5:2.6:1.0:0.9:0.4 6.3:3.2:0.8:0.3:1 12.1:2.2:0.9:1:0.5 17.4:3.6:1.0:0.6:0.9 23.6:2.8:0.7:0.4:1; do
  IFS=: read -r at length level left right <<<"$wave"
  tone "wave$i.rush.wav" "$length" pinknoise lowpass 1400 highpass 80 fade q "$(python3 -c "print($length * 0.4)")" \
    "$length" "$(python3 -c "print($length * 0.5)")"
  tone "wave$i.foam.wav" "$length" whitenoise highpass 2500 lowpass 7000 \
    fade h "$(python3 -c "print($length * 0.5)")" "$length" "$(python3 -c "print($length * 0.45)")" vol 0.25
  mix "wave$i.mono.wav" "wave$i.rush.wav" "wave$i.foam.wav"
  fx "wave$i.mono.wav" "wave$i.at.wav" vol "$level" pad "$at" "$(python3 -c "print(29 - $at - $length)")"
  place "wave$i.at.wav" "wave$i.wav" "$left" "$right"
  waves+=("wave$i.wav")
  i=$((i + 1))
done
mix waves.wav "${waves[@]}"
finish_ogg waves.wav c_songnuoc 1 gain -n -3

# The wind and the gulls (c_tienggio): 61 s of breeze through a band that sways from side to side, and gulls
# crying far off now and then, each call from somewhere else. A gull's cry: a rising then falling whistle with
# the rasp of a few harmonics, two or three calls in a row, dulled and given the distance's echo.
stereo_noise wind.raw.wav 63 pinknoise bandpass 700 0.8q
seamless wind.raw.wav wind.loop.wav 61 2
fx wind.loop.wav wind.moving.wav synth sine amod "$(python3 -c "print(3 / 61)")" 30 25 \
  sine amod "$(python3 -c "print(3 / 61)")" 30 75 tremolo "$(python3 -c "print(7 / 61)")" 40
# gull FILE PITCH-HZ CALLS : one gull's calls, mono.
gull() {
  local file="$1" pitch="$2" calls="$3" parts=()
  for c in $(seq 1 "$calls"); do
    local top=$((pitch + 350 + c * 40))
    tone "$file.c$c.tone.wav" 0.32 square "$pitch-$top" lowpass 3500 highpass 900 fade q 0.03 0.32 0.16
    fx "$file.c$c.tone.wav" "$file.c$c.bent.wav" bend -f 25 0.14,-500,0.16 vol 0.8 pad 0 0.08
    parts+=("$file.c$c.bent.wav")
  done
  join "$file" "${parts[@]}"
}
gulls=()
i=0
for call in 4.5:1500:3:0.8:0.2 15.8:1750:2:0.2:0.9 27.0:1400:3:0.6:0.5 38.7:1650:2:0.9:0.3 50.2:1550:3:0.3:0.8; do
  IFS=: read -r at pitch calls left right <<<"$call"
  gull "gull$i.call.wav" "$pitch" "$calls"
  fx "gull$i.call.wav" "gull$i.at.wav" lowpass 4000 echo 0.8 0.5 90 0.3 pad "$at" 61 trim 0 61
  place "gull$i.at.wav" "gull$i.wav" "$left" "$right"
  gulls+=("gull$i.wav")
  i=$((i + 1))
done
mix gulls.wav "${gulls[@]}"
fx gulls.wav gulls.lvl.wav gain -n -10
fx wind.moving.wav wind.lvl.wav gain -n -4
mix windgulls.wav wind.lvl.wav gulls.lvl.wav
finish_ogg windgulls.wav c_tienggio 1 gain -n -3

echo "make_sounds: wrote $(ls "$out"/*.wav "$out"/*.ogg | wc -l) files to $out ($(du -ch "$out"/*.wav "$out"/*.ogg | tail -1 | cut -f1))"
