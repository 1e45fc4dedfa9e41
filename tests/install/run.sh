#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses only what was installed: a C++ consumer and a
# program linking every exported target (CMake), the C example built with CMake and with pkg-config,
# and the Python ctypes example. The examples draw PNG, SVG and PDF; every file is decoded (SVG
# through librsvg's rsvg-convert, PDF through poppler's pdftoppm, then zxing-cpp).
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(ls -d "$prefix"/lib*/ | head -n1)
libdir=${libdir%/}
examples=$prefix/share/doc/Quorbar/examples
cmake -S "$here" -B "$scratch/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DEXAMPLE_DIR="$examples" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
out=$("$scratch/consumer/consumer")
[ "$out" = "QUOR 128 MC" ] || { echo "consumer printed '$out'"; exit 1; }
nm -D --defined-only "$libdir/libtavo32.so" | awk '{print $3}' | sort > "$scratch/exports"
expected="BC_CharCheck BC_FontGetFaceName BC_FontGetVer BC_FontTranslate BC_Font_ERR_INCOMPLETE_EANJAN_13 BC_Font_ERR_INCOMPLETE_EANJAN_8 BC_Font_ERR_INCOMPLETE_POSTNET BC_Font_ERR_INCOMPLETE_UPCA BC_Font_ERR_INCOMPLETE_UPCE BC_StrErr TAVO_VersionMajor TAVO_VersionMinor TAVO_VersionRevision"
[ "$(tr '\n' ' ' < "$scratch/exports" | sed 's/ $//')" = "$expected" ] || { echo "exports:"; cat "$scratch/exports"; exit 1; }

# Versioned sonames; the unversioned names that callers bind by name are links to them.
for lib in tavo32 pelo32 quorgdi; do
    soname=$(objdump -p "$libdir/lib$lib.so" | awk '/SONAME/ { print $2 }')
    [ "$soname" = "lib$lib.so.1" ] || { echo "lib$lib.so has soname '$soname'"; exit 1; }
    [ -L "$libdir/lib$lib.so" ] || { echo "lib$lib.so is not a link"; exit 1; }
done

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}
"$scratch/consumer/every_target" >/dev/null || { echo "every_target failed"; exit 1; }

# The Qt Designer plugin sits in Qt's plugin folder under the prefix (lib/<multiarch>/qt6/plugins/
# designer on Debian) and reaches the control libraries through its run path; the form program
# built by uic from the installed example shows its window.
plugin=$(find "$prefix" -name libquorbar_designer.so | head -n1)
case "$plugin" in
*/qt6/plugins/designer/libquorbar_designer.so) ;;
*) echo "the Designer plugin is not installed in a Qt plugin folder: '$plugin'"; exit 1 ;;
esac
python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1], mode=ctypes.RTLD_GLOBAL)' "$plugin" ||
    { echo "the Designer plugin does not load from the installed prefix"; exit 1; }
"$scratch/consumer/qt-form/qtform" --grab "$scratch/form.png" || { echo "the form example failed"; exit 1; }
[ -s "$scratch/form.png" ] || { echo "the form example wrote no picture"; exit 1; }

# The C example through pkg-config, then all three examples draw.
PKG_CONFIG_PATH=$libdir/pkgconfig
export PKG_CONFIG_PATH
cc "$examples/draw.c" $(pkg-config --cflags --libs pelo32 quorgdi) -lm -Wl,-rpath,"$libdir" -o "$scratch/draw_pc"
"$scratch/consumer/draw_c" "C with CMake" "$scratch/cmake" >/dev/null
"$scratch/draw_pc" "C with pkg-config" "$scratch/pc" >/dev/null
LD_LIBRARY_PATH=$libdir python3 "$examples/draw.py" "Python ctypes" "$scratch/py" >/dev/null

verify=$prefix/bin/quorbar
decodes() { # stem, value
    local stem=$1 value=$2
    rsvg-convert -d 300 -p 300 -b white "$stem.svg" -o "$stem.svg.png"
    pdftoppm -r 300 -singlefile -png "$stem.pdf" "$stem.pdf"
    for image in "$stem.png" "$stem.svg.png" "$stem.pdf.png"; do
        "$verify" verify --expect "$value" "$image" >/dev/null || { echo "$image does not read '$value'"; exit 1; }
    done
}
decodes "$scratch/cmake" "C with CMake"
decodes "$scratch/pc" "C with pkg-config"
decodes "$scratch/py" "Python ctypes"
echo "installed package: C++ and C consumers (CMake, pkg-config) and Python ctypes draw PNG, SVG and PDF that decode"
