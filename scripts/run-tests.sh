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

packages=(cmake g++ make qtbase5-dev xvfb xauth)
if $fuzz; then
    packages+=(clang libclang-rt-14-dev)
fi
kelvra_install_missing "${packages[@]}"

build="build-ci"
cmake -S . -B "$build" -DKELVRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

if $fuzz; then
    bash scripts/run-fuzz.sh
fi
