#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it. Without a configured server it starts the
# stand-in server on a free loopback port and points the client at it. Arguments go to the client.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# shellcheck source=scripts/common.sh
source scripts/common.sh

kelvra_install_missing cmake g++ make qtbase5-dev zlib1g-dev xvfb xauth

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_SANITIZE=OFF
cmake --build "$build" --target kelvra-qarn kelvra-standin-server -j"$(nproc)"

# The client keeps its files (last e-mail, theme choice, settings) in its working directory.
run="$build/run"
mkdir -p "$run"
if [[ -d resources/themes ]]; then
    for f in resources/themes/*; do
        [[ -f "$f" ]] || continue
        name=$(basename "$f")
        # The theme choice is the user's: only a missing one is copied.
        if [[ "$name" == CurrentTheme.txt && -e "$run/$name" ]]; then
            continue
        fi
        cp "$f" "$run/$name"
    done
fi

settings_file="${KELVRA_SETTINGS_FILE:-$run/KelvraQarn.ini}"
cached_address=$(sed -n 's/^KELVRA_SERVER_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
standin_pid=""
cleanup() {
    if [[ -n "$standin_pid" ]]; then
        kill "$standin_pid" 2>/dev/null || true
        wait "$standin_pid" 2>/dev/null || true
    fi
    rm -f "${port_file:-}"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [[ -z "${KELVRA_API_BASE_URL:-}" && -z "${KELVRA_SERVER_ADDRESS:-}" && ! -f "$settings_file" &&
      "${cached_address:-127.0.0.1}" == 127.0.0.1 ]]; then
    port_file=$(mktemp)
    rm -f "$port_file"
    "$build/tests/support/standin/kelvra-standin-server" --port 0 --port-file "$port_file" --api-key standin-key &
    standin_pid=$!
    for _ in $(seq 100); do
        [[ -s "$port_file" ]] && break
        kill -0 "$standin_pid" 2>/dev/null || { echo "The stand-in server did not start." >&2; exit 1; }
        sleep 0.1
    done
    port=$(cat "$port_file")
    export KELVRA_API_BASE_URL="http://127.0.0.1:$port/api"
    export KELVRA_API_KEY=standin-key
    # Sample placeholder passwords, as a deployment sets them; values already set are kept. The stand-in
    # checks neither: the login sends the typed password, and the user editor's field is never read.
    export KELVRA_PLACEHOLDER_PASSWORD="${KELVRA_PLACEHOLDER_PASSWORD-tovrinq}"
    export KELVRA_USER_PLACEHOLDER_PASSWORD="${KELVRA_USER_PLACEHOLDER_PASSWORD-246810}"
    echo "No server configured: using the stand-in server at $KELVRA_API_BASE_URL"
    echo "Log in as admin@example.com / admin (administrator) or operator@example.com / operator."
fi

client=("$root/$build/src/kelvra-qarn" "$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display: running the client under xvfb-run (or set QT_QPA_PLATFORM=offscreen)."
    client=(xvfb-run -a "${client[@]}")
fi

cd "$run"
status=0
"${client[@]}" || status=$?
exit "$status"
