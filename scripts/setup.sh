#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install what is missing, then configure and build into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# xvfb and xauth give xvfb-run, for starting the program on a machine without a display; x11-apps gives xwd,
# with which a test reads the screen; libxcb1-dev lets the program give its windows the screen's colour map.
packages=(cmake g++ ninja-build ccache pkg-config qt6-base-dev libsqlite3-dev sqlite3 libgtest-dev libgmock-dev
          fonts-liberation2 libarchive-dev poppler-utils xvfb xauth x11-apps libxcb1-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq >/dev/null || true
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
fi
# CMAKE_BUILD_PARALLEL_LEVEL limits the build jobs, as it does for cmake itself; every core otherwise.
cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
