#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when missing.
set -euo pipefail

# The word lists and spelling dictionaries of the dictionaries that the build makes
# (tools/make-dictionaries.py --packages --built prints them), hunspell's unmunch that expands
# the spelling dictionaries, and the German spelling dictionary whose abbreviations the
# German lists leave out.
word_lists=(
  hunspell-af hunspell-an hunspell-br hunspell-bs hunspell-cs hunspell-eu hunspell-gug
  hunspell-hr hunspell-hu hunspell-id hunspell-is hunspell-kmr hunspell-lt hunspell-lv
  hunspell-oc hunspell-ro hunspell-sk hunspell-sl hunspell-sw hunspell-tr myspell-et
  myspell-sq myspell-tl wcanadian-large wcatalan wdanish wdutch wesperanto wfaroese
  wgalician-minimos wngerman wnorwegian wpolish wportuguese wswiss
)
word_lists+=(
  hunspell-tools hunspell-de-de
)
packages=(
  g++ cmake ninja-build make pkg-config python3 "${word_lists[@]}" libfontconfig-dev
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick desktop-file-utils fonts-dejavu-core fonts-liberation2
  libglib2.0-bin fonts-comic-neue librsvg2-bin libx11-dev
  # Only the yardstick of the game file benchmark; everything builds without it.
  libinih-dev
)
if [ "${1:-}" = "--play" ]; then
  packages=(g++ cmake ninja-build make python3 libfontconfig-dev qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libgtest-dev fonts-liberation2 "${word_lists[@]}"
    fonts-comic-neue librsvg2-bin)
fi
# The benchmarks also make a words list of 430,000 entries from the system's word list.
if [ "${1:-}" = "--bench" ]; then
  packages+=(wamerican-insane)
fi
# The fuzz entries: clang 15 or later with its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-15)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
