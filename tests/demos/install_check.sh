#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what the demonstration programs bring to a
# desktop: the programs, their desktop entries (valid by desktop-file-validate) and icons, and the
# help book; then starts each installed program and lets it paint once.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
for program in tavodemo nemudemo; do
    for file in "bin/$program" "share/applications/$program.desktop" \
                "share/icons/hicolor/scalable/apps/$program.svg"; do
        [ -e "$prefix/$file" ] || { echo "missing: $file"; fail=1; }
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$prefix/share/applications/$program.desktop" || fail=1
    fi
    grep -q "^Exec=$program\$" "$prefix/share/applications/$program.desktop" || { echo "$program: Exec"; fail=1; }
    grep -q "^Icon=$program\$" "$prefix/share/applications/$program.desktop" || { echo "$program: Icon"; fail=1; }
    QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" --screenshot "$scratch/$program.png" 2>/dev/null ||
        { echo "$program: the installed program did not start"; fail=1; }
    [ -s "$scratch/$program.png" ] || { echo "$program: no screenshot"; fail=1; }
done
for page in index library zuvezev barcode engine fonts commandline symbologies programs; do
    [ -s "$prefix/share/doc/quorbar/help/$page.html" ] || { echo "missing help page $page.html"; fail=1; }
done
[ -n "$(ls "$prefix"/share/doc/quorbar/help/pictures/*.png 2>/dev/null)" ] || { echo "no help pictures"; fail=1; }
[ $fail -eq 0 ] && echo "installed: programs, desktop entries, icons and the help book"
exit $fail
