#!/usr/bin/env bash
# Writes the house ads' rewarded videos into resources/house-ads/ (the bundled ones) and the ad server's world
# (tools/splorna-services/world/house-ads/, the served one), or all into the folder given as $2, from the game's
# own material: two screenshots of the site each video promotes (the stage-shot tool of the build given as $1,
# early and later in the stage's idle), each slowly zoomed for half the video and cross-faded into the other,
# with the start of the game's own menu theme (resources/sounds/bgmusic.ogg) faded out at the end.
# 640x360 at 15 pictures a second, VP8 and Vorbis in WebM: small enough to keep in the repository (about
# 100 KB each) and decoded by the FFmpeg libraries the game already links. Needs: ffmpeg (scripts/packages.txt).
#   tools/make_house_videos.sh build/test
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: make_house_videos.sh BUILD_DIR [OUT_DIR]}"
bundled="${2:-$here/../resources/house-ads}"
served="${2:-$here/splorna-services/world/house-ads}"
shot="$build/tools/stage-shot"
music="$here/../resources/sounds/bgmusic.ogg"
command -v ffmpeg >/dev/null || { echo "make_house_videos: ffmpeg is missing (see scripts/packages.txt)" >&2; exit 1; }
[ -x "$shot" ] || { echo "make_house_videos: $shot is not built" >&2; exit 1; }
mkdir -p "$bundled" "$served"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SPLORNA_RESOURCES="${SPLORNA_RESOURCES:-$here/../resources}"

# id, site (map index) and folder of each rewarded creative's video: resources/house-ads.json names the bundled
# ones, the served inventory.json the served one.
videos=("video-pool-sea 0 $bundled" "video-rope-swing 5 $bundled" "video-rough-cliff 6 $served")
seconds=5
for entry in "${videos[@]}"; do
  read -r id map out <<<"$entry"
  "$shot" "$work/$id-a.png" "$map" 0 1280x720 60 >/dev/null
  "$shot" "$work/$id-b.png" "$map" 0 1280x720 240 >/dev/null
  # Each still: 3 s at 15 fps, zooming in by 10 %; the second fades in over the first from 2 s.
  zoom="zoompan=z='1+0.1*on/45':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=45:s=640x360:fps=15"
  ffmpeg -hide_banner -loglevel error -y \
    -loop 1 -framerate 15 -t 3 -i "$work/$id-a.png" \
    -loop 1 -framerate 15 -t 3 -i "$work/$id-b.png" \
    -i "$music" \
    -filter_complex "[0:v]$zoom,format=yuv420p[a];[1:v]$zoom,format=yuv420p[b];\
[a][b]xfade=transition=fade:duration=1:offset=2,trim=duration=$seconds[v];\
[2:a]atrim=duration=$seconds,afade=t=out:st=$((seconds - 1)):d=1,aresample=44100[s]" \
    -map "[v]" -map "[s]" -c:v libvpx -b:v 160k -c:a libvorbis -ac 2 -ar 44100 -q:a 1 \
    -fflags +bitexact -t "$seconds" "$out/$id.webm"
  echo "make_house_videos: $out/$id.webm ($(stat -c %s "$out/$id.webm") bytes)"
done
