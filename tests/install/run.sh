#!/usr/bin/env bash
# Installs the build into a scratch prefix, builds a consumer program against the installed
# package and runs it.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$here" -B "$scratch/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
out=$("$scratch/consumer/consumer")
[ "$out" = "QUOR 128 MC" ] || { echo "consumer printed '$out'"; exit 1; }
nm -D --defined-only "$scratch/prefix/lib/libtavo32.so" | awk '{print $3}' | sort > "$scratch/exports"
expected="BC_CharCheck BC_FontGetFaceName BC_FontGetVer BC_FontTranslate BC_Font_ERR_INCOMPLETE_EANJAN_13 BC_Font_ERR_INCOMPLETE_EANJAN_8 BC_Font_ERR_INCOMPLETE_POSTNET BC_Font_ERR_INCOMPLETE_UPCA BC_Font_ERR_INCOMPLETE_UPCE BC_StrErr TAVO_VersionMajor TAVO_VersionMinor TAVO_VersionRevision"
[ "$(tr '\n' ' ' < "$scratch/exports" | sed 's/ $//')" = "$expected" ] || { echo "exports:"; cat "$scratch/exports"; exit 1; }
echo "installed package builds a consumer; libtavo32.so exports exactly its C functions"
