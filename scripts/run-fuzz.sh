#!/usr/bin/env bash
# Builds the reply fuzzer with clang (in build-fuzz, beside the other build folders) and runs it for a
# bounded time: KELVRA_FUZZ_SECONDS, 60 by default. Exits non-zero when the fuzzer finds a crash, a
# sanitizer report or a broken reply rule; the input that did it is left in build-fuzz/fuzz-artifacts/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=common.sh
source "$root/scripts/common.sh"

kelvra_install_missing cmake clang libclang-rt-14-dev qtbase5-dev zlib1g-dev

build="${KELVRA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${KELVRA_FUZZ_SECONDS:-60}"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVRA_BUILD_FUZZERS=ON -DKELVRA_BUILD_TESTS=OFF -DKELVRA_BUILD_BENCHMARKS=OFF -DKELVRA_SANITIZE=OFF
cmake --build "$build" --target fuzz_replies -j "$(nproc)"

# New inputs go to the build folder; the seeds in the sources are only read.
corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A smaller quarantine keeps the resident size down; Qt's own JSON leaks (suppressed above) still grow it a
# little with every input, so the limit leaves room for a bounded run.
export ASAN_OPTIONS="quarantine_size_mb=64"
cd "$build"
# Inputs up to 256 KiB: long lists, deep JSON and compressed bodies that inflate far.
exec "$build/fuzz/fuzz_replies" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -max_len=262144 \
    -dict="$root/fuzz/replies.dict" -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/corpus"
