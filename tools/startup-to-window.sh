#!/bin/sh
# Start-up to the first shown window: starts the built program in a fresh program folder
# (with a fresh home and runtime folder) on the X display named by $DISPLAY, waits until
# its main window is visible, then ends it. Time the whole script from outside, for
# example with /usr/bin/time -v; it also prints its own milliseconds from the start of the
# program to the window found.
#
# usage: DISPLAY=:99 tools/startup-to-window.sh [built program folder, default build/bin]
set -eu

bin=${1:-build/bin}
if [ -z "${DISPLAY:-}" ]; then
  echo "startup-to-window: DISPLAY names no X display" >&2
  exit 2
fi
if [ ! -x "$bin/Gridlore" ]; then
  echo "startup-to-window: no program at $bin/Gridlore" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/gridlore-startup-XXXXXX")
pid=
finish() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/program" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# A hard link where it can be: copying a large build (with its debugging data) would be
# timed too, and a symbolic link would make the build folder the program's folder.
ln "$bin/Gridlore" "$work/program/Gridlore" 2>/dev/null || cp "$bin/Gridlore" "$work/program/Gridlore"
# Start-up reads nothing of the dictionaries; the help file and readme go beside the
# program as they ship.
for item in Gridlore.hlp Readme.txt; do
  if [ -e "$bin/$item" ]; then cp "$bin/$item" "$work/program/"; fi
done

start=$(date +%s%N)
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$work/program/Gridlore" &
pid=$!
# xdotool's own --sync waits in steps of half a second; a short poll sees the window sooner.
tries=0
until xdotool search --all --onlyvisible --pid "$pid" --name '^Gridlore$' >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 3000 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "startup-to-window: no window appeared" >&2
    exit 1
  fi
  sleep 0.01
done
shown=$(date +%s%N)
echo "window after $(( (shown - start) / 1000000 )) ms"
