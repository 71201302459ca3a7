#!/usr/bin/env bash
# Set-up, build and run on Debian. Usage:
#   ./maillor.sh run     install what is missing, build, open the window
#   ./maillor.sh test    install what is missing, build, run every test:
#                        the suite in a normal build, each fuzz target for
#                        MAILLOR_FUZZ_SECONDS (30), the suite again built with
#                        AddressSanitizer + UBSan
#   ./maillor.sh bench   install what is missing, build and run the benchmarks
#   ./maillor.sh package install what is missing, build the Debian package
#                        maillor_<version>_<arch>.deb here and check it with lintian
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev
                fonts-liberation xdg-utils qt6-translations-l10n libgtest-dev)
# The install tests validate with the tools distributions use.
test_packages=(clang libclang-rt-14-dev desktop-file-utils appstream groff-base man-db)
bench_packages=(libbenchmark-dev xvfb xauth libx11-dev)
# dpkg-shlibdeps (dpkg-dev) and file compute the package's dependencies.
package_packages=(dpkg-dev file lintian)

install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build default
    exec ./build/default/app/maillor
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build default
    ctest --preset default
    fuzz/run.sh "${MAILLOR_FUZZ_SECONDS:-30}"
    build sanitize
    ctest --preset sanitize
    ;;
bench)
    install_missing "${build_packages[@]}" "${bench_packages[@]}"
    build bench
    ./bench/run.sh build/bench
    ;;
package)
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    build package
    cpack --preset package
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
    deb="maillor_${version}_$(dpkg --print-architecture).deb"
    cp "build/package/$deb" .
    lintian --info --fail-on error,warning "$deb"
    echo "Built $deb: install it with  apt install ./$deb"
    ;;
*)
    echo "usage: $0 run|test|bench|package" >&2
    exit 2
    ;;
esac
