#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The options answer with no display at all: no X, no Wayland, no platform
# chosen; without options, the window says it cannot open. Each case gives
# the arguments, the exit status, standard output and standard error.
#   command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2

usage='Utilisation : maillor [OPTION]
Convertit une position entre grades et degrés, donne sa maille MEN et
l'"'"'ouvre sur une carte web. Sans option, ouvre la fenêtre.

Options :
  -h, --help     affiche cette aide et quitte
  -v, --version  affiche la version et quitte

Pour convertir un tableau de positions : maillor convert --help'

err_file=$(mktemp)
alone=$(mktemp -d)
trap 'rm -rf "$err_file" "$alone"' EXIT
failures=0
# check NAME STATUS STDOUT STDERR -- ARGS..., with the variables of the array
# environment (NAME=VALUE) set.
environment=()
check() {
    local name=$1 status=$2 out=$3 err=$4
    shift 5
    local got_out got_err got_status
    got_out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${environment[@]}" \
        timeout 20 "$program" "$@" 2>"$err_file")
    got_status=$?
    got_err=$(cat "$err_file")
    if [ "$got_status" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
        printf 'FAIL %s (maillor %s)\n  status %s, expected %s\n  stdout:\n%s\n  stderr:\n%s\n' \
            "$name" "$*" "$got_status" "$status" "$got_out" "$got_err" >&2
        failures=$((failures + 1))
    fi
}

# refused MESSAGE: what an error writes on standard error.
refused() { printf 'maillor : %s\n\n%s' "$1" "$usage"; }

check help 0 "$usage" "" -- --help
check help_short 0 "$usage" "" -- -h
check help_before_version 0 "$usage" "" -- --version --help
check version 0 "maillor $version" "" -- --version
check version_short 0 "maillor $version" "" -- -v
check qt_option_passed_on 0 "maillor $version" "" -- -platform offscreen --version
check qt_option_with_equals 0 "maillor $version" "" -- --session=1a2b3c --version
check unknown_long 2 "" "$(refused 'option inconnue « --frobnicate »')" -- --frobnicate
check unknown_short 2 "" "$(refused 'option inconnue « -x »')" -- -x
check unknown_after_help 2 "" "$(refused 'option inconnue « --verbose »')" -- --help --verbose
check unknown_with_value 2 "" "$(refused 'option inconnue « --lang »')" -- --lang=fr
check flag_given_a_value 2 "" "$(refused "l'option « --help » ne prend pas de valeur")" -- --help=oui
check qt_option_without_value 2 "" "$(refused "l'option « -platform » attend une valeur")" -- -platform
check argument 2 "" "$(refused 'argument inattendu « carte.txt »')" -- carte.txt
check argument_after_dashes 2 "" "$(refused 'argument inattendu « --help »')" -- -- --help
check single_dash 2 "" "$(refused 'argument inattendu « - »')" -- -

# Without a display the window cannot open: Qt would abort with an English
# text; the user reads why, and the status is 1.
no_window() {
    printf "maillor : la fenêtre ne peut pas s'ouvrir : %s\n%s" "$1" \
        'Pour convertir un tableau sans affichage : maillor convert --help'
}
check no_display 1 "" "$(no_window 'aucun affichage (DISPLAY est vide)')" --
check display_not_answering 1 "" "$(no_window "l'affichage « :9999 » ne répond pas")" \
    -- -display :9999
check platform_missing 1 "" "$(no_window 'la plateforme « nosuch » de Qt ne démarre pas')" \
    -- -platform nosuch
# A Wayland session without X: the package brings Qt's X11 plugin only.
environment=(WAYLAND_DISPLAY=wayland-0)
check wayland_only 1 "" "$(no_window 'aucun affichage (DISPLAY est vide)')" --
environment=()

# into_full_disk NAME MESSAGE -- ARGS...: standard output on /dev/full.
into_full_disk() {
    local name=$1 message=$2
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        timeout 20 "$program" "$@" >/dev/full 2>"$err_file"
    local got_status=$?
    local got_err
    got_err=$(cat "$err_file")
    if [ "$got_status" != 2 ] || [ "$got_err" != "$message" ]; then
        printf 'FAIL %s (maillor %s >/dev/full)\n  status %s, expected 2\n  stderr:\n%s\n' \
            "$name" "$*" "$got_status" "$got_err" >&2
        failures=$((failures + 1))
    fi
}
full_disk='maillor : l'"'"'écriture sur la sortie standard a échoué (disque plein ?)'
into_full_disk help_full "$full_disk" -- --help
into_full_disk version_full "$full_disk" -- --version
into_full_disk convert_help_full \
    'maillor convert : l'"'"'écriture de l'"'"'aide a échoué (disque plein ?)' -- convert --help

# Copied away from its modules, the program says which one it misses.
cp "$program" "$alone/maillor"
got_err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    timeout 20 "$alone/maillor" convert --help 2>&1 >/dev/null)
got_status=$?
case $got_status:$got_err in
"2:maillor convert : le module $alone/../lib/"*"maillor/convert.so ne se charge pas : "?*) ;;
*)
    printf 'FAIL convert_module_missing\n  status %s, expected 2\n  stderr:\n%s\n' \
        "$got_status" "$got_err" >&2
    failures=$((failures + 1))
    ;;
esac

[ $failures -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
