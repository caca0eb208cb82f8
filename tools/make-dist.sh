#!/usr/bin/env bash
# Makes the distribution a player receives: the folder Gridlore-<version> with the program
# under the installer's name and its data beside it, and a .tar.gz of that folder.
# Usage: make-dist.sh PROGRAM SOURCE_ROOT OUTPUT_FOLDER VERSION [ICON_PNG]
# PROGRAM lies in the program folder, whose GridloreDictionaries/ the distribution takes.
set -euo pipefail

program=$1
root=$2
output=$3
version=$4
png=${5:-}

name="Gridlore-$version"
folder="$output/$name"
rm -rf "$folder" "$output/$name.tar.gz"
mkdir -p "$folder/GridloreDictionaries"

# A player needs no debugging information.
install -s -m 0755 "$program" "$folder/Install"
# The dictionaries as the program folder holds them: those of data/ and those the build made.
install -m 0644 "$(dirname "$program")"/GridloreDictionaries/* "$folder/GridloreDictionaries/"
install -m 0644 "$root/data/Gridlore.hlp" "$root/data/Readme.txt" "$root/data/Gridlore.svg" \
  "$root/LICENSE" "$folder/"
if [ -n "$png" ]; then install -m 0644 "$png" "$folder/Gridlore.png"; fi

# The same archive for the same files: fixed owner, order and times.
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime='2026-01-01 00:00Z' \
  -C "$output" -cf - "$name" | gzip -n -6 > "$output/$name.tar.gz"
