# Shared by scripts/fuzz and scripts/test: the clang build of the fuzz targets in build-fuzz/.
source "$(dirname "${BASH_SOURCE[0]}")/jobs.sh"
fuzz_targets=(settings event catalogue sampler conversation phrases obj image sound font)

# libFuzzer options of one target beyond the shared ones (given after them, so they win): the
# phrase target takes phrase files up to 64 KiB (libFuzzer's default length is 4 KiB); a picture
# within its 256 MiB decoded budget takes stb over a gigabyte on the way (the inflated PNG data
# grows by doubling, 16-bit pictures pass through twice the size), more than 2 GiB with the
# sanitizers' own memory.
fuzz_options() {
  case "$1" in
    phrases) echo "-max_len=65536" ;;
    image) echo "-rss_limit_mb=4096" ;;
  esac
}

build_fuzz_targets() {
  local root="$1" list=()
  for t in "${fuzz_targets[@]}"; do list+=("fern_fuzz_$t"); done
  mkdir -p "$root/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERN_FUZZ=ON -DFERN_TESTS=OFF > "$root/build-fuzz.cmake.log" 2>&1 || { cat "$root/build-fuzz.cmake.log"; exit 1; }
  cmake --build "$root/build-fuzz" --parallel "$parallel_jobs" --target "${list[@]}"
}
