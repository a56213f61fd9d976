#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays the installed game from there, then from the same tree
# moved elsewhere: the launcher, icons, metainfo and manual page are where the desktop looks, --version answers,
# and a headless frame with a screenshot runs on the installed resources alone.
#   desktop/check-install.sh BUILD_DIR [VERSION]
set -euo pipefail
build="$1"
version="${2:-}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
unset SPLORNA_RESOURCES
cmake --install "$build" --prefix "$scratch/usr" >/dev/null

run_installed() {
  local prefix="$1"
  for file in games/splorna share/games/splorna/MapData.json share/applications/org.splorna.Splorna.desktop \
      share/metainfo/org.splorna.Splorna.metainfo.xml share/icons/hicolor/64x64/apps/splorna.png \
      share/icons/hicolor/512x512/apps/splorna.png share/man/man6/splorna.6.gz; do
    [[ -e "$prefix/$file" ]] || { echo "missing from the install: $file"; exit 1; }
  done
  local answer
  answer="$("$prefix/games/splorna" --version)"
  [[ -z "$version" || "$answer" == "splorna $version" ]] || { echo "--version said \"$answer\""; exit 1; }
  # From another folder, so nothing beside the working directory helps.
  (cd "$scratch" && "$prefix/games/splorna" --headless --frames 30 --scene Splorna --data-dir "$scratch/data" \
      --screenshot "$scratch/shot.png" --log-level warning)
  [[ -s "$scratch/shot.png" ]] || { echo "no screenshot from the installed game"; exit 1; }
  rm -f "$scratch/shot.png"
  echo "ok: $prefix ($answer)"
}

run_installed "$scratch/usr"
mkdir -p "$scratch/moved/deeper"
mv "$scratch/usr" "$scratch/moved/deeper/usr"
run_installed "$scratch/moved/deeper/usr"
