# Shared by scripts/run and scripts/test: installs what is missing and builds with ccache.
set -euo pipefail

TORVELLE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TORVELLE_BUILD="${TORVELLE_BUILD:-$TORVELLE_ROOT/build}"

TORVELLE_PACKAGES=(
    build-essential cmake pkg-config ccache
    juce-modules-source juce-tools
    libflac-dev libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fontconfig-config fonts-dejavu-core fonts-roboto-unhinted
    fst-dev lv2-dev dpf-plugins-vst lilv-utils
    xvfb xdotool x11-utils imagemagick sox
    jalv jackd2
    file help2man
    clang-14 libclang-rt-14-dev
)

# Installs what is missing of TORVELLE_PACKAGES and of the packages named as arguments.
torvelle_install_packages() {
    local missing=()
    for package in "${TORVELLE_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
        # Non-interactive, jackd2's question about real-time priority takes its default answer (no).
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

torvelle_configure() {
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/torvelle-ccache}"
    export CCACHE_BASEDIR="$TORVELLE_ROOT"
    export CCACHE_SLOPPINESS=time_macros
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    cmake -S "$TORVELLE_ROOT" -B "$TORVELLE_BUILD" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

torvelle_build() {
    cmake --build "$TORVELLE_BUILD" --parallel "$(nproc)" "$@"
}

# The libFuzzer targets of fuzz/, built with clang into their own folder (scripts/fuzz).
torvelle_build_fuzzers() {
    local build="$1"
    shift
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/torvelle-ccache}"
    export CCACHE_BASEDIR="$TORVELLE_ROOT"
    export CCACHE_SLOPPINESS=time_macros
    # Debug information would otherwise tie every cached object to one build folder's path.
    export CCACHE_NOHASHDIR=true
    cmake -S "$TORVELLE_ROOT/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    local targets=()
    for target in "$@"; do targets+=(--target "fuzz_$target"); done
    cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
}
