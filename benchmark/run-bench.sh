#!/usr/bin/env bash
# Builds the benchmarks in a Release build without sanitizers (build-bench) and runs the list road
# benchmark. Usage, from anywhere: bash benchmark/run-bench.sh
# With --longtext first, it runs the long-text list benchmark instead (its further arguments go to it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KELVRA_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVRA_SANITIZE=OFF \
    -DKELVRA_BUILD_TESTS=OFF -DKELVRA_BUILD_BENCHMARKS=ON >/dev/null
program=kelvra-bench-listroad
if [[ "${1:-}" == --longtext ]]; then
    program=kelvra-bench-longtext
    shift
fi
cmake --build "$build" -j"${KELVRA_BENCH_JOBS:-3}" --target "$program" >/dev/null
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" LC_ALL=C "$build/benchmark/$program" "$@"
