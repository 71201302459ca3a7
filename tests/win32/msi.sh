#!/usr/bin/env bash
# The MSI under wine: install, what it put where, the program found on the
# PATH and started from its shortcut, an upgrade to a newer version, and an
# uninstall that leaves nothing. Files and registry keys are read, not only
# exit codes.
#   msi.sh MSI STAGE_FOLDER WINE_RUN AWAIT_WINDOW_EXE VERSION
# STAGE_FOLDER is what the MSI was built from (build/windows/msi); the newer
# version is built from a copy of it.
set -uo pipefail
msi=$1
stage=$2
wine_run=$3
await=$4
version=$5
here=$(cd "$(dirname "$0")" && pwd)
prefix=${MAILLOR_WINE_DIR:?}/prefix

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
w() { "$wine_run" "$@" </dev/null 2>>"$work/wine.err" | tr -d '\r'; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }

uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
env_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
folder="$prefix/drive_c/Program Files/Maillor"
install_dir='C:\Program Files\Maillor\'
# Windows puts a per-machine shortcut in the common Start menu; wine 8 puts it
# in the installing user's.

# The uninstall keys whose DisplayName is Maillor.
entries() {
    w reg query "$uninstall_root" /s | awk '/^HKEY_/ { key = $0 } /^    DisplayName    REG_SZ    Maillor$/ { print key }'
}
# value KEY NAME: the data of one registry value.
value() { w reg query "$1" /v "$2" | sed -n "s/^    $2    REG_[A-Z_]*    //p"; }
expect() { [ "$2" = "$3" ] || fail "$1: got «$2», expected «$3»"; }
shortcut() {
    local found=
    for lnk in "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Maillor.lnk" \
        "$prefix"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/Maillor.lnk; do
        [ -f "$lnk" ] && found=$lnk
    done
    printf '%s' "$found"
}
msiexec() {
    "$wine_run" msiexec "$@" /qn </dev/null >>"$work/wine.err" 2>&1 || fail "msiexec $* exited $?"
}

# The package itself: 64-bit, in French.
expect "package platform and language" "$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')" "x64;1036"

# A run stopped half-way may have left Maillor installed.
for key in $(entries); do
    msiexec /x "${key##*\\}"
done
# wine takes the install folder back off the PATH but leaves its ";", and
# wine's cmd stops its search of the PATH at an empty entry: tidy what earlier
# runs left in this private prefix.
path_before=$(value "$env_key" PATH | sed 's/;*$//')
w reg add "$env_key" /v PATH /t REG_EXPAND_SZ /d "$path_before" /f >/dev/null

# ---------------------------------------------------------------- install
msiexec /i "$(winpath "$msi")"
files=(LICENSE.txt PROJ-copyright.txt maillor.com maillor.exe mingw-w64-copyright.txt ntf_r93.gsb
    proj.db)
expect "installed files" "$(cd "$folder" 2>/dev/null && LC_ALL=C ls | tr '\n' ' ')" "${files[*]} "
for file in "${files[@]}"; do
    cmp -s "$folder/$file" "$stage/$file" || fail "$file differs from the built one"
done

lnk=$(shortcut)
if [ -z "$lnk" ]; then
    fail "no Start-menu shortcut Maillor.lnk"
else
    { strings -a "$lnk"; strings -a -el "$lnk"; } >"$work/lnk.txt"
    grep -qF 'C:\Program Files\Maillor\maillor.exe' "$work/lnk.txt" ||
        fail "the shortcut does not start maillor.exe"
    grep -qE 'Installer.*\\maillor\.ico$' "$work/lnk.txt" || fail "the shortcut has no icon"
fi

mapfile -t keys < <(entries)
expect "uninstall entries" "${#keys[@]}" 1
key=${keys[0]:-none}
expect DisplayVersion "$(value "$key" DisplayVersion)" "$version"
expect Publisher "$(value "$key" Publisher)" "The Maillor developers"
expect DisplayIcon "$(value "$key" DisplayIcon)" "${install_dir}maillor.exe,0"
expect InstallLocation "$(value "$key" InstallLocation)" "$install_dir"
expect Language "$(value "$key" Language)" 0x40c
kb=$(( ($(cd "$stage" && cat "${files[@]}" | wc -c) + 1023) / 1024 ))
expect EstimatedSize "$(value "$key" EstimatedSize)" "$(printf '0x%x' "$kb")"
case "$(value "$env_key" PATH)" in
*"$install_dir"*) ;;
*) fail "the install folder is not on the system PATH" ;;
esac

# ---------------------------------------------------------------- it runs
# Typed at a prompt, "maillor" is maillor.com, found on the PATH.
expect "maillor --version at the prompt" "$(w cmd /c maillor --version)" "maillor $version"
printf 'maille\r\n2031B\r\n' >"$work/t.csv"
expect "maillor convert at the prompt" "$(cd "$work" && w cmd /c maillor convert --maille maille t.csv)" \
    "$(printf 'maille;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur\n2031B;50,95;-1,1;45,855;1,34722917;2031B;')"
# PROJ's database and grid are found beside the installed program.
expect "maillor convert --vers lambert93 at the prompt" \
    "$(cd "$work" && w cmd /c maillor convert --maille maille --vers lambert93 t.csv)" \
    "$(printf 'maille;lat_grades;lon_grades;lat_degres;lon_degres;maille;erreur;x_lambert93;y_lambert93\n2031B;50,95;-1,1;45,855;1,34722917;2031B;;571702,62;6529709,18')"
if [ -n "$lnk" ]; then
    w start /unix "$lnk"
    title=$(w "$await" "Conversion degrés grades MEN" 30) || fail "no window from the shortcut"
    expect "window from the shortcut" "$title" " Conversion degrés grades MEN               QV v2.1"
    # Nothing of it may keep running: the uninstall would find its files in use.
    w taskkill /f /im maillor.exe >/dev/null 2>&1 || true
fi

# ---------------------------------------------------------------- rebuild
# Builds $work/NAME.msi from the stage's copy, installs it over what is
# installed, and lists the uninstall entries in keys.
install_build() {
    "$here/../../packaging/windows/make-msi.sh" "$work/stage" "$work/$1.msi" 2>>"$work/wine.err" ||
        fail "the $1 MSI was not built"
    msiexec /i "$(winpath "$work/$1.msi")"
    mapfile -t keys < <(entries)
}

# Another build of the same version (a new product code, as the signed MSI
# gets) replaces the installed one: one entry, the rebuild's.
cp -r "$stage" "$work/stage"
install_build rebuild
expect "uninstall entries after a rebuild of the same version" "${#keys[@]}" 1
key=${keys[0]:-none}
expect "the entry after a rebuild" "${key##*\\}" \
    "$(msiinfo export "$work/rebuild.msi" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r')"

# ---------------------------------------------------------------- upgrade
IFS=. read -r major minor patch _ <<<"$version"
newer="$major.$minor.$((patch + 1))"
sed -i "s/Version=\"$version\"/Version=\"$newer\"/" "$work/stage/maillor.wxs"
install_build newer
expect "uninstall entries after the upgrade" "${#keys[@]}" 1
expect "DisplayVersion after the upgrade" "$(value "${keys[0]:-none}" DisplayVersion)" "$newer"
[ -f "$folder/maillor.exe" ] || fail "the upgrade took maillor.exe away"

# ---------------------------------------------------------------- uninstall
msiexec /x "$(winpath "$work/newer.msi")"
[ ! -e "$folder" ] || fail "Program Files\\Maillor is still there"
[ -z "$(shortcut)" ] || fail "the shortcut is still there: $(shortcut)"
expect "uninstall entries after the uninstall" "$(entries | wc -l)" 0
w reg query 'HKLM\Software\Classes\Installer\Products' /s | grep -q Maillor &&
    fail "the installer's product registration is still there"
w reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UserData' /s | grep -qi maillor &&
    fail "the installer's component registration is still there"
path_after=$(value "$env_key" PATH)
case "$path_after" in
*Maillor*) fail "the install folder is still on the PATH: $path_after" ;;
esac
expect "PATH after the uninstall" "$(sed 's/;*$//' <<<"$path_after")" "$path_before"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s); wine said:" >&2
    tail -20 "$work/wine.err" >&2
    exit 1
fi
