#!/usr/bin/env bash
# Builds the Debian packages with CPack and checks them: each holds what it should, apt can install
# them together on this system (simulated), and the unpacked packages run `quorbar sample` and draw a
# symbol that decodes. With QUOR_INSTALL_DEBS=1 (as root) they are really installed with
# `apt install ./*.deb` and run from /usr/bin.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
cd "$build/packages"
ls ./*.deb

contains() { # package-name path...
    local deb listing
    deb=$(ls "$1"_*.deb)
    listing=$(dpkg-deb -c "$deb")
    shift
    for path in "$@"; do
        grep -qF -- "$path" <<<"$listing" || { echo "$deb lacks $path"; exit 1; }
    done
}
contains libquorbar1 ./usr/lib/libtavo32.so.1 ./usr/lib/libtavo32.so ./usr/lib/libpelo32.so.1 \
    ./usr/lib/libpelo32.so ./usr/lib/libquorgdi.so.1
contains libquorbar-dev ./usr/include/quorgdi.h ./usr/include/pelo32.h ./usr/include/tavo32.h \
    ./usr/lib/pkgconfig/quorgdi.pc ./usr/lib/cmake/Quorbar/QuorbarConfig.cmake \
    ./usr/share/doc/Quorbar/examples/draw.py
contains fonts-quorbar ./usr/share/fonts/truetype/quorbar/ ./usr/share/doc/fonts-quorbar/OFL.txt
contains quorbar-tools ./usr/bin/quorbar ./usr/share/man/man1/quorbar.1 \
    ./usr/share/bash-completion/completions/quorbar ./usr/lib/libquorbar-draw.so ./usr/lib/libquorbar-form.so
contains quorbar-controls ./usr/lib/libnemu32.so ./usr/lib/x86_64-linux-gnu/qt6/plugins/designer/libquorbar_designer.so
dpkg-deb -I "$(ls fonts-quorbar_*.deb)" postinst | grep -q 65-quorbar.conf || { echo "fonts: no postinst"; exit 1; }
dpkg-deb -f "$(ls quorbar-tools_*.deb)" Depends | grep -q libquorbar1 || { echo "tools do not depend on the library"; exit 1; }

# apt resolves every dependency on this system (nothing is installed).
if [ "$(id -u)" -eq 0 ]; then
    apt-get install --simulate -y ./*.deb > "$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
fi

if [ "${QUOR_INSTALL_DEBS:-0}" = 1 ] && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y ./*.deb > "$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
    root=""
else
    root=$scratch/root
    for deb in ./*.deb; do dpkg -x "$deb" "$root"; done
fi
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}
"$root/usr/bin/quorbar" sample > "$scratch/sample.txt" || { cat "$scratch/sample.txt"; exit 1; }
grep -q "QUOR 128" "$scratch/sample.txt" || { echo "quorbar sample printed no Code 128 face"; exit 1; }
"$root/usr/bin/quorbar" draw --font "DejaVu Sans" code128 "From the package" "$scratch/p.png" >/dev/null
"$root/usr/bin/quorbar" verify --expect "From the package" "$scratch/p.png" >/dev/null
echo "Debian packages built; they resolve with apt and run quorbar sample$([ -z "$root" ] && echo ' installed' || echo ' unpacked')"
