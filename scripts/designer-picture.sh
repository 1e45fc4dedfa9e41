#!/usr/bin/env bash
# Draws the window of the Qt Designer form example (examples/qt-form, built from its uic form with
# both controls) into docs/images/designer-form.png, offscreen, with the fonts the build made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
cmake --build "$build" --target qtform pelo32 tavo32 quor_fonts >/dev/null
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
if [ -f "$build/fonts-conf/fonts.conf" ]; then
    export FONTCONFIG_FILE="$build/fonts-conf/fonts.conf"
fi
"$build/bin/qtform" --grab "$root/docs/images/designer-form.png"
echo "docs/images/designer-form.png"
