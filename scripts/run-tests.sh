#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then the fuzz run when KELVRA_FUZZ_SECONDS is set or CI=true.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# shellcheck source=scripts/common.sh
source scripts/common.sh

fuzz=false
if [[ -n "${KELVRA_FUZZ_SECONDS:-}" || "${CI:-}" == true ]] && [[ -f scripts/run-fuzz.sh ]]; then
    fuzz=true
fi

packages=(cmake g++ make qtbase5-dev zlib1g-dev xvfb xauth)
if $fuzz; then
    packages+=(clang libclang-rt-14-dev)
fi
kelvra_install_missing "${packages[@]}"

build="build-ci"
cmake -S . -B "$build" -DKELVRA_SANITIZE=ON -DKELVRA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j"$(nproc)"
# A failing test must not end the script here: the count below still closes the output.
tests_status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" | tee "$build/ctest.log" || tests_status=$?

# Fuzzing only a build whose tests pass: after a failure its output would bury the failing tests.
if $fuzz && ((tests_status == 0)); then
    bash scripts/run-fuzz.sh
fi

# The fuzz run prints last; repeat the test count so it closes the output.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$build/ctest.log" | tail -n 1 || true)
if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    echo "tests: $((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed"
elif ((tests_status != 0)); then
    echo "tests: ctest failed (exit status $tests_status) before it counted the tests"
fi
exit "$tests_status"
