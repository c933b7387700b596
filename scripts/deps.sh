#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; only what is missing.
# scripts/deps.sh [GROUP...]: the group "fuzz" adds clang and its libFuzzer runtime.
set -euo pipefail
PKGS=(cmake g++ make pkg-config
      libglfw3-dev libglew-dev libgl-dev libgl1-mesa-dri
      libopenal-dev libopenal1 libsndfile1-dev libfreetype-dev libbullet-dev
      libjsoncpp-dev libstb-dev libtinyobjloader-dev libglm-dev
      libgtest-dev googletest
      libx11-dev libxrandr-dev xvfb xauth xdotool x11-utils fonts-open-sans fonts-dejavu-core)
FUZZ_PKGS=(clang libclang-rt-14-dev)
for group in "$@"; do
  case "$group" in
    fuzz) PKGS+=("${FUZZ_PKGS[@]}") ;;
    *) echo "deps.sh: unknown group $group" >&2; exit 1 ;;
  esac
done
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
