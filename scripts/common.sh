# Shared by the scripts: the packages they install, and configuring and building with ccache.
# shellcheck disable=SC2034  # the package lists and targets are read by the scripts sourcing this
set -euo pipefail

TORVELLE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TORVELLE_BUILD="${TORVELLE_BUILD:-$TORVELLE_ROOT/build}"

# What building the plug-ins, the render tool and the hosts' presets needs (scripts/run): the
# compilers and build tools, the framework with the libraries it is built against, the audio codecs
# and a typeface for the framework's own text.
TORVELLE_USER_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source juce-tools
    libflac-dev libvorbis-dev
    fontconfig-config fonts-dejavu-core
)

# The private X display of the window tests and the Windows tests, and their screenshots
# (tests/support/private-display.sh).
TORVELLE_DISPLAY_PACKAGES=(xvfb x11-utils xdotool imagemagick)

# What the tests, benchmarks, fuzzers and the Debian package (its manual pages) need besides the
# user's packages (scripts/test).
TORVELLE_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-roboto-unhinted
    fst-dev lv2-dev dpf-plugins-vst lilv-utils
    "${TORVELLE_DISPLAY_PACKAGES[@]}" sox
    jalv jackd2
    file help2man
    clang-14 libclang-rt-14-dev
)

# What a user runs: the plug-ins, the render tool with the demo loop it renders, and the factory
# presets for the hosts' preset menus (scripts/run builds only these).
TORVELLE_USER_TARGETS=(
    Torvelle_VST3 Torvelle_LV2 Torvelle_VST Torvelle_Standalone
    torvelle-render torvelle-demo-loop torvelle_host_presets
)

# Installs what is missing of the packages named.
torvelle_install_packages() {
    local missing=()
    for package in "$@"; do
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

# A new build folder gets Ninja, which compiles a program's own sources while the libraries it
# links are still being built; a folder made before keeps its generator.
torvelle_configure() {
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/torvelle-ccache}"
    export CCACHE_BASEDIR="$TORVELLE_ROOT"
    export CCACHE_SLOPPINESS=time_macros
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    local generator=()
    [ -f "$TORVELLE_BUILD/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S "$TORVELLE_ROOT" -B "$TORVELLE_BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# scripts/run's build leaves out the tests, the benchmarks and the package's files, which need the
# test packages; scripts/test turns them on in the same folder and goes on from what run built.
torvelle_configure_user() {
    torvelle_configure -DTORVELLE_BUILD_TESTS=OFF -DTORVELLE_BUILD_BENCHMARKS=OFF -DTORVELLE_BUILD_PACKAGE=OFF "$@"
}

torvelle_configure_all() {
    torvelle_configure -DTORVELLE_BUILD_TESTS=ON -DTORVELLE_BUILD_BENCHMARKS=ON -DTORVELLE_BUILD_PACKAGE=ON "$@"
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
