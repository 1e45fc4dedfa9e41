#!/usr/bin/env bash
# Builds the toolkit and runs its main job on built-in samples: every font symbology translated
# into its font string and face name by the translation library, and two symbols drawn by the
# drawing engine into build/sample/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# The fonts the build made, found without installing them (caption and UPC/EAN digit faces).
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -f "$build/fonts-conf/fonts.conf" ]; then
    export FONTCONFIG_FILE="$build/fonts-conf/fonts.conf"
fi
"$build/bin/quorbar" sample
mkdir -p "$build/sample"
"$build/bin/quorbar" draw code128 "Quorbar 128" "$build/sample/code128.png"
"$build/bin/quorbar" draw --pdf-level 2 pdf417 "Quorbar PDF417 sample" "$build/sample/pdf417.emf"
