#!/usr/bin/env bash
# Builds the MSI from a folder holding maillor.wxs (configured from
# maillor.wxs.in), maillor.ico and the files it installs,
# writes the size of the files into it, then adds with msibuild what wixl
# cannot write:
# - the system PATH entry, set on install and taken out on uninstall
#   (Environment: "=" set, "-" remove on uninstall, "*" the machine's
#   variable; "[~];" appends to what is there);
# - ARPINSTALLLOCATION, the install folder Apps & features shows, set right
#   after the folders are known (a type 51 action: a property from a text);
# - a rebuild of the same version taken as an upgrade (wixl has no
#   AllowSameVersionUpgrades): each build gets a new product code, and without
#   it two builds of one version, such as the unsigned and the signed MSI,
#   install side by side as two entries of Apps & features;
# - French as the package's language in its summary.
#   make-msi.sh FOLDER OUTPUT.msi
set -euo pipefail
folder=$1
output=$2
cd "$folder"
rm -f maillor.tmp.msi
# What Apps & features shows as the size, in KB.
bytes=$(grep -o ' Source="[^"]*"' maillor.wxs | cut -d '"' -f 2 | xargs cat | wc -c)
sed "s/MAILLOR_SIZE_KB/$(((bytes + 1023) / 1024))/" maillor.wxs >maillor.sized.wxs
wixl --arch x64 --output maillor.tmp.msi maillor.sized.wxs

tab=$'\t'
# The registry is written after the installer's own registration of the
# product, so that the icon and size it leaves out (wine does) are there.
{
    msiinfo export maillor.tmp.msi InstallExecuteSequence |
        sed "s/^WriteRegistryValues\t\t[0-9]*/WriteRegistryValues\t\t6150/"
    printf '%s\r\n' "SetInstallLocation$tab${tab}1001" \
        "RemoveEnvironmentStrings$tab${tab}3300" "WriteEnvironmentStrings$tab${tab}5200"
} >InstallExecuteSequence.idt
printf '%s\r\n' "Action${tab}Type${tab}Source${tab}Target" "s72${tab}i2${tab}S72${tab}S255" \
    "CustomAction${tab}Action" "SetInstallLocation${tab}51${tab}ARPINSTALLLOCATION$tab[INSTALLDIR]" \
    >CustomAction.idt
printf '%s\r\n' "Environment${tab}Name${tab}Value${tab}Component_" "s72${tab}l255${tab}L255${tab}s72" \
    "Environment${tab}Environment" "Path$tab=-*PATH$tab[~];[INSTALLDIR]${tab}Console" \
    >Environment.idt
# The upgrade row finds the installed versions below this one; its maximum
# made inclusive (attribute 512) finds this version too. Windows skips the
# product code being installed, so the same MSI again is no upgrade.
msiinfo export maillor.tmp.msi Upgrade |
    awk -F '\t' -v OFS='\t' '$7 ~ /^WIX_UPGRADE_DETECTED\r?$/ { $5 += 512 } { print }' >Upgrade.idt
grep -q "${tab}513${tab}" Upgrade.idt || { echo "make-msi.sh: no upgrade row in the MSI" >&2; exit 1; }
msibuild maillor.tmp.msi -i InstallExecuteSequence.idt -i CustomAction.idt -i Environment.idt \
    -i Upgrade.idt
# wixl writes 1033 as the package's language whatever Languages says: French,
# keeping the other fields of the summary.
summary=$(msiinfo suminfo maillor.tmp.msi)
msibuild maillor.tmp.msi -s "$(sed -n 's/^Subject: //p' <<<"$summary")" \
    "$(sed -n 's/^Author: //p' <<<"$summary")" "x64;1036" \
    "$(sed -n 's/^Revision number (UUID): //p' <<<"$summary")"
mv maillor.tmp.msi "$output"
