# Shared by scripts/build-windows and scripts/test-windows: the packages of the Windows cross-build,
# the Windows libraries Debian has no MinGW package of, and the configure and build steps.
TORVELLE_BUILD="${TORVELLE_WINDOWS_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-windows}"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# shellcheck disable=SC2034  # read by the scripts sourcing this
TORVELLE_WINDOWS_PACKAGES=(
    cmake ninja-build ccache dpkg-dev zip unzip
    juce-modules-source juce-tools
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine64 "${TORVELLE_DISPLAY_PACKAGES[@]}"
)

# Kept beside the compiler cache, so that a new build folder or a fresh clone builds them no more.
TORVELLE_WINDOWS_LIBRARIES="${TORVELLE_WINDOWS_LIBRARIES:-$HOME/.cache/torvelle-windows-libraries}"
TORVELLE_WINDOWS_TOOLCHAIN="$TORVELLE_ROOT/cmake/MinGwW64Toolchain.cmake"

# Debian's framework sources leave PNG and JPEG decoding to the system's libpng and libjpeg, of
# which Debian has no MinGW build: their Debian source packages are cross-built once into
# TORVELLE_WINDOWS_LIBRARIES (through a private apt list of source packages; the system's apt
# configuration stays as it is). Delete that folder to build them from Debian's current sources.
torvelle_windows_libraries() {
    local prefix="$TORVELLE_WINDOWS_LIBRARIES/install"
    if [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/include/jpegint.h" ]; then
        return
    fi

    local apt_dir="$TORVELLE_WINDOWS_LIBRARIES/apt"
    local sources="$TORVELLE_WINDOWS_LIBRARIES/sources"
    rm -rf "$apt_dir" "$sources"
    mkdir -p "$apt_dir/lists/partial" "$sources"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$apt_dir/sources.list"
    local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
                       -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update -qq
    (cd "$sources" && apt-get "${apt_options[@]}" source --download-only -qq libpng1.6 libjpeg-turbo >/dev/null)
    for description in "$sources"/*.dsc; do
        (cd "$sources" && dpkg-source --no-check -x "$description" >/dev/null)
    done

    _torvelle_windows_library "$sources"/libpng1.6-*/ \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
    _torvelle_windows_library "$sources"/libjpeg-turbo-*/ \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    # The framework reads libjpeg's internal declarations too, which Debian's libjpeg-dev installs,
    # and wraps the header in a namespace in which it expects libjpeg's "boolean" even when
    # Windows' headers (with the same unsigned char boolean) came first.
    local include="$TORVELLE_WINDOWS_LIBRARIES/install/include"
    cp "$sources"/libjpeg-turbo-*/jpegint.h "$include/"
    sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' "$include/jconfig.h"
}

_torvelle_windows_library() {
    local source="$1"
    shift
    local build="$TORVELLE_WINDOWS_LIBRARIES/build/$(basename "$source")"
    cmake -S "$source" -B "$build" --toolchain "$TORVELLE_WINDOWS_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$TORVELLE_WINDOWS_LIBRARIES/install" \
        -DTORVELLE_WINDOWS_LIBRARIES="$TORVELLE_WINDOWS_LIBRARIES/install" \
        "$@" >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target install >/dev/null
}

torvelle_windows_configure() {
    torvelle_configure --toolchain "$TORVELLE_WINDOWS_TOOLCHAIN" \
        -DTORVELLE_WINDOWS_LIBRARIES="$TORVELLE_WINDOWS_LIBRARIES/install" \
        -DTORVELLE_PLUGIN_FORMATS="VST3;VST;Standalone" \
        -DTORVELLE_BUILD_TESTS=OFF -DTORVELLE_BUILD_BENCHMARKS=OFF
}

# Packs the Windows files, stripped of their symbol tables, with the factory presets and
# README.txt (Windows line ends) into build-windows/Torvelle-<version>-windows-x64.zip.
torvelle_windows_pack() {
    local version
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$TORVELLE_BUILD/CMakeCache.txt")"
    local artefacts="$TORVELLE_BUILD/Torvelle_artefacts/Release"
    local zip="$TORVELLE_BUILD/Torvelle-$version-windows-x64.zip"
    local stage="$TORVELLE_BUILD/package"
    rm -rf "$stage" "$zip"
    mkdir -p "$stage/Presets/MIDI"

    cp "$artefacts/VST/Torvelle.dll" "$artefacts/Standalone/Torvelle.exe" "$TORVELLE_BUILD/tools/torvelle-render.exe" "$stage/"
    cp -r "$artefacts/VST3/Torvelle.vst3" "$stage/"
    x86_64-w64-mingw32-strip --strip-unneeded "$stage/Torvelle.dll" "$stage/Torvelle.exe" "$stage/torvelle-render.exe" \
        "$stage/Torvelle.vst3/Contents/x86_64-win/Torvelle.vst3"
    cp "$TORVELLE_ROOT/presets/"*.tvlp "$stage/Presets/"
    cp "$TORVELLE_ROOT/presets/MIDI/"*.tvlp "$stage/Presets/MIDI/"
    sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$TORVELLE_ROOT/cmake/packaging/windows-readme.txt" >"$stage/README.txt"

    (cd "$stage" && zip -q -r -X "$zip" .)
    echo "$zip"
}
