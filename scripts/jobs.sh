# Sourced by the build and test scripts: how many jobs run at once, JOBS from the environment
# (on a machine shared with other work) or else one per core.
parallel_jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [[ ! "$parallel_jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number above 0, not \"$parallel_jobs\"" >&2
  exit 2
fi
