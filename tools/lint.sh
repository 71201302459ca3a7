#!/usr/bin/env bash
# The format and naming gate of ./maillor.sh test. Every C++ file must be as
# .clang-format writes it (clang-format --dry-run -Werror), and the names of
# src/ and app/ must follow the rules of .clang-tidy (clang-tidy with
# readability-identifier-naming only; the design's names are exempt there).
#
#   tools/lint.sh           both; needs build/default, and build/windows for
#                           the Win32 files (skipped, and said, without it)
#   tools/lint.sh format    the format only, no build needed
#   tools/lint.sh names     the names only
#
# clang-format -i FILE mends a file's format.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
jobs=$(nproc)
status=0

if [ "$what" != names ]; then
    if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$jobs" -n 20 clang-format --dry-run -Werror; then
        echo "lint.sh: files differ from .clang-format (clang-format -i FILE mends them)" >&2
        status=1
    fi
fi

# tidy COMPILE_COMMANDS_DIR FILE... [-- EXTRA_ARGS...]
tidy() {
    local build=$1
    shift
    local files=() extra=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        files+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift && extra=("$@")
    # clang-tidy exits non-zero on the very findings the gate looks for, so its
    # status says nothing: the findings are read from its output.
    local found
    found=$(printf '%s\0' "${files[@]}" |
        xargs -0 -P "$jobs" -n 1 clang-tidy -p "$build" --quiet "${extra[@]}" 2>/dev/null |
        grep -A3 'error:') || true
    [ -z "$found" ] && return 0
    printf '%s\n' "$found"
    return 1
}

if [ "$what" != format ]; then
    if [ ! -f build/default/compile_commands.json ]; then
        echo "lint.sh: build/default is missing: cmake --preset default" >&2
        exit 2
    fi
    mapfile -t linux < <(git ls-files 'src/*.cpp' 'app/*.cpp' | grep -v -e '^src/win32/' -e '^app/windows/')
    tidy build/default "${linux[@]}" || status=1
    mapfile -t windows < <(git ls-files 'src/win32/*.cpp' 'app/windows/*.cpp')
    if [ -f build/windows/compile_commands.json ]; then
        # Clang reads the cross build's commands with mingw-w64's own headers.
        extra=(--extra-arg=--target=x86_64-w64-mingw32)
        while read -r dir; do
            extra+=("--extra-arg=-isystem$dir")
        done < <(x86_64-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
            sed -n '/#include <...> search starts here/,/End of search list/p' |
            sed -n 's/^ //p' | grep '/c++\|/x86_64-w64-mingw32/include$')
        tidy build/windows "${windows[@]}" -- "${extra[@]}" || status=1
    else
        echo "lint.sh: build/windows is missing, the Win32 files' names are not checked" >&2
    fi
    if [ "$status" -ne 0 ]; then
        echo "lint.sh: names outside the rules of .clang-tidy (above)" >&2
    fi
fi
exit "$status"
