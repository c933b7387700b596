#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh <build-dir> [extra cmake args...]
# With BUILD_TARGET set (target names, separated by spaces), only those targets are built.
# JOBS: how many compilers run at once (default: one per core).
set -euo pipefail
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: scripts/build.sh <build-dir> [extra cmake args...]" >&2
  echo "  BUILD_TARGET=\"<target>...\" builds only those targets; JOBS=<n> runs n compilers at once" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
source "$root/scripts/jobs.sh"
targets=()
if [ -n "${BUILD_TARGET:-}" ]; then
  read -r -a targets <<< "$BUILD_TARGET"
fi
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$dir.cmake.log" 2>&1 || { cat "$dir.cmake.log"; exit 1; }
cmake --build "$dir" --parallel "$parallel_jobs" ${targets[@]+--target "${targets[@]}"}
