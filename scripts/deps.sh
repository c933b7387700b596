#!/usr/bin/env bash
# Installs the Debian packages that are missing: scripts/deps.sh [--play | --fuzz | bench]
# Without arguments: what the build, the program and the test suite need. With --play: only
# what building and running the game needs (no GoogleTest, no X11 headers, no test tools).
# With --fuzz: all that and clang with its libFuzzer runtime (scripts/fuzz, scripts/test).
# With bench: the test set and what the frame benchmark (scripts/bench) adds.
set -euo pipefail
PLAY_PKGS=(cmake g++ make pkg-config
      libglfw3-dev libglew-dev libgl-dev libgl1-mesa-dri
      libopenal-dev libopenal1 libsndfile1-dev libfreetype-dev libbullet-dev
      libjsoncpp-dev libstb-dev libtinyobjloader-dev libglm-dev
      xvfb xauth fonts-open-sans fonts-dejavu-core)
TEST_PKGS=(libgtest-dev googletest libx11-dev libxrandr-dev xdotool x11-utils)
FUZZ_PKGS=(clang libclang-rt-14-dev)
case "${1:-}" in
  --play) PKGS=("${PLAY_PKGS[@]}") ;;
  "") PKGS=("${PLAY_PKGS[@]}" "${TEST_PKGS[@]}") ;;
  --fuzz) PKGS=("${PLAY_PKGS[@]}" "${TEST_PKGS[@]}" "${FUZZ_PKGS[@]}") ;;
  bench) PKGS=("${PLAY_PKGS[@]}" "${TEST_PKGS[@]}" valgrind bsdextrautils) ;;
  *) echo "usage: scripts/deps.sh [--play | --fuzz | bench]" >&2; exit 2 ;;
esac
if ! command -v dpkg-query > /dev/null 2>&1; then
  echo "deps.sh: dpkg-query not found: this script installs Debian packages; install these yourself:" >&2
  echo "  ${PKGS[*]}" >&2
  exit 1
fi
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! command -v apt-get > /dev/null 2>&1; then
    echo "deps.sh: apt-get is not available, so these missing packages cannot be installed:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them (or their equivalents) yourself and run again." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
