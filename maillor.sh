#!/usr/bin/env bash
# Set-up, build and run on Debian. Usage:
#   ./maillor.sh run     install what is missing, build, open the window
#   ./maillor.sh test    install what is missing, build, run every test:
#                        the suite in a normal build, the format and naming
#                        gate (tools/lint.sh), each fuzz target for
#                        MAILLOR_FUZZ_SECONDS (30), the suite again built with
#                        AddressSanitizer + UBSan
#   ./maillor.sh bench   install what is missing, build and run the benchmarks
#                        (the Windows program's start-up under wine included)
#   ./maillor.sh package install what is missing, build the Debian package
#                        maillor_<version>_<arch>.deb here and check it with lintian
#   ./maillor.sh windows install what is missing, cross-build
#                        build/windows/maillor.exe and maillor.com for 64-bit
#                        Windows and their installer maillor-<version>-x64.msi;
#                        signed when MAILLOR_SIGN_CERT and MAILLOR_SIGN_KEY name
#                        a certificate and its key
#   ./maillor.sh docs    install what is missing, build, render the icons and
#                        take the screenshots in docs/ again
#   ./maillor.sh listen  install what is missing, build, print what the Orca
#                        screen reader says of the window (tools/listen)
#
# test also cross-builds the Windows program and runs its suites under wine,
# in a private prefix and X server (tools/wine-run).
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev qt6-qpa-plugins libgl-dev
                fonts-liberation xdg-utils qt6-translations-l10n libgtest-dev
                libproj-dev proj-data)
# The install tests validate with the tools distributions use; the format and
# naming gate lists the files git tracks.
test_packages=(clang libclang-rt-14-dev desktop-file-utils appstream groff-base man-db
               clang-format clang-tidy git)
bench_packages=(libbenchmark-dev xvfb xauth libx11-dev proj-bin time dbus-daemon util-linux)
# dpkg-shlibdeps (dpkg-dev) and file compute the package's dependencies.
package_packages=(dpkg-dev file lintian)
# The mingw-w64 cross compiler; PROJ and SQLite are cross-built from Debian's
# sources (dpkg-source unpacks them, tclsh writes SQLite's single file) with
# the data of proj-data. wine, its fonts and an X server for the tests. The
# MSI is built with wixl and msibuild, signed with osslsigncode.
windows_packages=(g++-mingw-w64-x86-64-posix googletest dpkg-dev tcl libproj-dev proj-data
                  wixl msitools osslsigncode openssl)
wine_packages=(wine wine64 fonts-wine fonts-liberation xvfb xdg-utils)
# The icons' renderer; an X server, a dark theme and a pointer for the screenshots.
docs_packages=(librsvg2-bin imagemagick xvfb xauth xdotool qt6ct)
# A screen reader and its bus, an X server and a keyboard for tools/listen.
listen_packages=(orca at-spi2-core dbus xvfb xauth xdotool)

# install_missing [--no-install-recommends] PACKAGE...
install_missing() {
    local options=()
    if [ "${1:-}" = --no-install-recommends ]; then
        options=("$1")
        shift
    fi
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
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${options[@]}" "${missing[@]}"
}

# The source packages of this release, for tools/cross-proj: the deb-src twin
# of the system's own Debian entry.
add_sources() {
    grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return 0
    grep -qs '^deb-src' /etc/apt/sources.list && return 0
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "Adding Debian's source entry for $codename"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$codename" "$codename" | "${sudo[@]}" tee /etc/apt/sources.list.d/maillor-sources.sources >/dev/null
    "${sudo[@]}" apt-get update -q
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
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
    install_missing --no-install-recommends "${wine_packages[@]}"
    add_sources
    build default
    ctest --preset default
    build windows
    tools/lint.sh
    ctest --preset windows
    fuzz/run.sh "${MAILLOR_FUZZ_SECONDS:-30}"
    build sanitize
    ctest --preset sanitize
    ;;
bench)
    install_missing "${build_packages[@]}" "${bench_packages[@]}" "${windows_packages[@]}"
    install_missing --no-install-recommends "${wine_packages[@]}"
    add_sources
    build bench
    build windows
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
    # Lintian tells a binary linked without these only at its info level.
    lintian --tags hardening-no-bindnow,hardening-no-relro,hardening-no-pie --fail-on info "$deb"
    echo "Built $deb: install it with  apt install ./$deb"
    ;;
windows)
    install_missing cmake ninja-build "${windows_packages[@]}"
    add_sources
    build windows
    msi=build/windows/maillor-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)-x64.msi
    if [ -n "${MAILLOR_SIGN_CERT:-}" ] && [ -n "${MAILLOR_SIGN_KEY:-}" ]; then
        # The programs are signed before the MSI takes its copies, then the MSI.
        tools/sign-windows build/windows/maillor.exe build/windows/maillor.com
        cp build/windows/maillor.exe build/windows/maillor.com build/windows/msi/
        packaging/windows/make-msi.sh build/windows/msi "$PWD/$msi"
        tools/sign-windows "$msi"
    fi
    ls -l build/windows/maillor.exe build/windows/maillor.com "$msi"
    ;;
docs)
    install_missing "${build_packages[@]}" "${docs_packages[@]}"
    build default
    data/icons/render.sh
    docs/screenshots.sh build/default
    ;;
listen)
    install_missing "${build_packages[@]}"
    install_missing --no-install-recommends "${listen_packages[@]}"
    build default
    tools/listen build/default
    ;;
*)
    echo "usage: $0 run|test|bench|package|windows|docs|listen" >&2
    exit 2
    ;;
esac
