#!/usr/bin/env bash
# Coverage-guided fuzzing of the game's file readers (libFuzzer, ASan + UBSan), one reader at a
# time.
#   fuzz/fuzz.sh run [READER...]     fuzz each reader (all by default)
#   fuzz/fuzz.sh merge [READER...]   minimize the kept corpus and what the runs found into
#                                    fuzz/corpus/<reader>/, the inputs `make test` replays
# Each run starts from the reader's baked content (build/base), the seeds its fuzz target makes
# with the game's own writers, the kept corpus, and what earlier runs found
# (build-fuzz/corpus/<reader>/, where new inputs go).
# FUZZ_RUNS=N fuzzes N inputs per reader; otherwise FUZZ_SECONDS (default 60) bounds each run.
# A run's log, with libFuzzer's final figures, is build-fuzz/logs/<reader>.log; a crashing
# input is left in build-fuzz/ as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
fuzz_build=${FUZZ_BUILD:-$root/build-fuzz}
all_readers=(settings track_files bmp ms3d wav ogg replay net_messages records ghost)

# The baked files each reader is seeded with.
baked_names() {
  case $1 in
    bmp) echo '*.bmp' ;;
    ms3d) echo '*.ms3d' ;;
    track_files) echo 'level.ai objects.dat' ;;
    wav) echo '*.wav' ;;
    ogg) echo '*.ogg' ;;
    *) echo '' ;;
  esac
}

# The longest input each reader is given: room for every structure of its format (a full
# 256-colour palette and run-length streams; an MS3D model with every section; a full
# waypoint table; a RIFF header with extra chunks; the Ogg Vorbis headers, which take the first
# 4 KB of our music, and its first audio packets; a replay's start, lap ticks and a few hundred
# command runs; a whole records file; a ghost of a lap of a few seconds), and short enough to
# keep the search fast.
max_len() {
  case $1 in
    settings) echo 64 ;;
    track_files) echo 1024 ;;
    bmp) echo 4096 ;;
    ms3d) echo 4096 ;;
    wav) echo 4096 ;;
    ogg) echo 4608 ;;
    replay) echo 4096 ;;
    net_messages) echo 1024 ;;
    records) echo 640 ;;
    ghost) echo 4096 ;;
  esac
}

prepare_seeds() {
  local reader=$1 seeds=$fuzz_build/seeds/$1
  rm -rf "$seeds"
  mkdir -p "$seeds" "$fuzz_build/corpus/$reader" "$root/fuzz/corpus/$reader"
  "$build/fuzz/fuzz_$reader" --write-seeds "$seeds"
  local name
  for name in $(baked_names "$reader"); do
    find "$build/base" -type f -name "$name" | while read -r file; do
      cp "$file" "$seeds/baked-$(echo "${file#"$build/base/"}" | tr / -)"
    done
  done
}

mode=${1:-run}
shift || true
readers=("$@")
((${#readers[@]})) || readers=("${all_readers[@]}")

[ -d "$build/base" ] || { echo "no baked content in $build/base: run make build first" >&2; exit 1; }
mkdir -p "$fuzz_build/logs"
cd "$fuzz_build"
for reader in "${readers[@]}"; do
  binary=$fuzz_build/fuzz/fuzz_$reader
  [ -x "$binary" ] || { echo "no fuzz target $binary" >&2; exit 1; }
  prepare_seeds "$reader"
  kept=$root/fuzz/corpus/$reader
  found=$fuzz_build/corpus/$reader
  seeds=$fuzz_build/seeds/$reader
  case $mode in
    run)
      if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS"); else limit=(-max_total_time="${FUZZ_SECONDS:-60}"); fi
      echo "fuzzing $reader (${limit[*]}), log in $fuzz_build/logs/$reader.log"
      start=$(date +%s)
      status=0
      nice -n 15 "$binary" "${limit[@]}" -max_len="$(max_len "$reader")" -timeout=25 \
        -close_fd_mask=3 -print_final_stats=1 "$found" "$kept" "$seeds" \
        >"$fuzz_build/logs/$reader.log" 2>&1 || status=$?
      echo "  $(($(date +%s) - start)) s: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$fuzz_build/logs/$reader.log" | tail -1)"
      if ((status != 0)); then
        tail -40 "$fuzz_build/logs/$reader.log"
        exit "$status"
      fi
      ;;
    merge)
      # Edges only (no hit counts): the fewest inputs that still reach every branch reached.
      fresh=$(mktemp -d "$fuzz_build/merge-$reader-XXXXXX")
      nice -n 15 "$binary" -merge=1 -use_counters=0 -max_len="$(max_len "$reader")" -close_fd_mask=3 \
        "$fresh" "$kept" "$found" "$seeds" >"$fuzz_build/logs/$reader-merge.log" 2>&1
      # libFuzzer names each input by its SHA-1, so an input the merge keeps keeps its name.
      rm -f "$kept"/*
      cp "$fresh"/* "$kept"/
      rm -rf "$fresh"
      echo "$reader: $(ls "$kept" | wc -l) inputs, $(cat "$kept"/* | wc -c) bytes in $kept"
      ;;
    *)
      echo "usage: fuzz/fuzz.sh run|merge [READER...]" >&2
      exit 2
      ;;
  esac
done
