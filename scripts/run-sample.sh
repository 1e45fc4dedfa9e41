#!/usr/bin/env bash
# Builds the toolkit and runs its main job on built-in samples: every font symbology translated
# into its font string and face name by the translation library.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
"$build/bin/quorbar" sample
