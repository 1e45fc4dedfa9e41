#!/usr/bin/env bash
# quorbar's drawing commands run as a user runs them: every output format is opened by the program
# users open it with (librsvg's rsvg-convert, poppler's pdftoppm, emf2svg then librsvg) and decoded
# by zxing-cpp (quorbar verify); the command line refuses what it cannot do without leaving a file;
# print goes through the cups-pdf queue; list agrees with what the libraries do.
#   quorbar_output_test.sh QUORBAR QUOR_FONT_SPECIMEN [CUPS-QUEUE]
set -u
quorbar=$1
specimen=$2
queue=${3:-QuorPDF}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
passed=0
failed=0

ok() { passed=$((passed + 1)); }
bad() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}

# run NAME EXPECTED-EXIT TEXT-IN-OUTPUT COMMAND...
run() {
    local name=$1 want=$2 text=$3
    shift 3
    local out rc
    out=$("$@" 2>&1)
    rc=$?
    if [ "$rc" -eq "$want" ] && grep -qF -- "$text" <<<"$out"; then ok; else
        bad "$name (exit $rc, wanted $want; looked for '$text')"
        echo "$out" | head -5
    fi
}

# An image of a file in any output format, as its readers render it.
raster() { # file -> prints the PNG to decode
    local f=$1
    case $f in
        *.png | *.bmp) echo "$f" ;;
        *.svg) rsvg-convert -d 300 -p 300 -b white "$f" -o "$f.png" && echo "$f.png" ;;
        *.pdf) pdftoppm -r 300 -singlefile -png "$f" "$f" 2>/dev/null && echo "$f.png" ;;
        *.emf) emf2svg-conv -i "$f" -o "$f.svg" && rsvg-convert -d 300 -p 300 -b white "$f.svg" -o "$f.png" &&
            echo "$f.png" ;;
    esac
}

decodes() { # name file value
    local image
    image=$(raster "$2") && "$quorbar" verify --expect "$3" "$image" >/dev/null 2>&1 && ok ||
        bad "$1: $2 does not decode to '$3'"
}

# --- Every format, linear and two-dimensional symbols --------------------------------------------
while read -r symbology value; do
    for format in png bmp emf svg pdf; do
        file=$symbology.$format
        if "$quorbar" draw --font "DejaVu Sans" "$symbology" "$value" "$file" >/dev/null 2>&1; then
            decodes "draw $format" "$file" "$value"
        else
            bad "draw $symbology $format exits non-zero"
        fi
    done
done <<'CASES'
code128 Quorbar-128
pdf417 Quorbar PDF417
datamatrix Quorbar DM
CASES

# SVG in a browser: Chromium renders each page with the symbol as an image.
if command -v chromium >/dev/null 2>&1; then
    for page in code128.svg:1200 datamatrix.svg:300; do
        svg=${page%:*}
        echo "<!DOCTYPE html><html><body style='margin:0;background:#fff'>" \
            "<img src='$svg' style='margin:40px;width:${page#*:}px'></body></html>" > "$svg.html"
        timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1400,600 \
            --screenshot="$tmp/$svg.browser.png" "file://$tmp/$svg.html" >/dev/null 2>&1
    done
    decodes "Chromium shows SVG" code128.svg.browser.png Quorbar-128
    decodes "Chromium shows SVG" datamatrix.svg.browser.png "Quorbar DM"
else
    echo "SKIP: SVG in a browser: chromium is not installed"
fi

# The format from --format wins over the extension; the file holds what --format says.
"$quorbar" draw --format svg code128 Forced forced.png >/dev/null 2>&1
head -c 200 forced.png | grep -q "<svg" && ok || bad "--format svg did not write SVG"

# BMP: the drawn control's bitmap format, 1 bit black and white or 4 bits in the symbol's colours.
bmp_bits() { od -An -tu2 -j28 -N2 "$1" | tr -d ' '; }
"$quorbar" draw code128 Mono mono.bmp >/dev/null 2>&1
[ "$(bmp_bits mono.bmp)" = 1 ] && ok || bad "black and white BMP is not 1 bit"
"$quorbar" draw --bar-color 000080 code128 Colour colour.bmp >/dev/null 2>&1
[ "$(bmp_bits colour.bmp)" = 4 ] && ok || bad "coloured BMP is not 4 bits"
decodes "4-bit BMP" colour.bmp Colour

# PDF and SVG at the symbol's physical size: 22-mil bars of a known width.
"$quorbar" draw --font "DejaVu Sans" code128 Size size.pdf > size.txt 2>&1
mils=$(sed -n 's/.*, \([0-9.]*\) x \([0-9.]*\) mils$/\1 \2/p' size.txt)
pts=$(pdfinfo size.pdf | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
awk -v m="$mils" -v p="$pts" 'BEGIN { split(m, a); split(p, b);
    exit !(a[1] > 0 && (a[1] * 0.072 - b[1])^2 < 1 && (a[2] * 0.072 - b[2])^2 < 1) }' && ok ||
    bad "PDF page $pts pts is not the drawn size $mils mils"
"$quorbar" draw code128 Size size.svg >/dev/null 2>&1
width=$(sed -n 's/.*<svg [^>]* width="\([0-9.]*\)in".*/\1/p' size.svg)
awk -v m="$mils" -v w="$width" 'BEGIN { split(m, a); exit !((a[1] / 1000 - w)^2 < 1e-6) }' && ok ||
    bad "SVG width ${width}in is not the drawn ${mils} mils"

# Standard output.
"$quorbar" draw --format png code128 Piped - > piped.png 2>/dev/null && decodes "stdout PNG" piped.png Piped
"$quorbar" draw --format pdf code128 PipedPDF - > piped.pdf 2>/dev/null && decodes "stdout PDF" piped.pdf PipedPDF
[ ! -e ./- ] && ok || bad "'-' created a file named -"

# A batch writes every line through the same writer: each file in the format its name gives.
printf '%s\n' 'code128 "Batch SVG" batch.svg' 'datamatrix BatchPDF batch.pdf' 'code128 BatchBMP batch.bmp' \
    'code128 BatchEMF batch.emf' 'code128 BatchPNG batch.png' 'code128 X batch.jpg' |
    "$quorbar" draw --font "DejaVu Sans" --batch - > batch.txt 2>&1
grep -q "line 6: cannot tell the format of 'batch.jpg'" batch.txt && grep -q "5 drawn, 1 failed" batch.txt && ok ||
    bad "batch: $(cat batch.txt)"
for f in "batch.svg:Batch SVG" batch.pdf:BatchPDF batch.bmp:BatchBMP batch.emf:BatchEMF batch.png:BatchPNG; do
    decodes "batch ${f%%:*}" "${f%%:*}" "${f#*:}"
done
rm -f batch.*

# The program itself needs no Qt: draw, print, verify and form are modules loaded when they run.
if ldd "$quorbar" | grep -q "libQt6"; then bad "quorbar links Qt: $(ldd "$quorbar" | grep libQt6)"; else ok; fi

# --- Refusals: exit status, the system's reason, and no file left behind -------------------------
before=$(ls -A | sort)
run "unknown extension" 2 "cannot tell the format of 'x.jpg'" "$quorbar" draw code128 X x.jpg
run "no extension" 2 "give --format" "$quorbar" draw code128 X noextension
run "unknown --format" 2 "unknown format 'tiff'" "$quorbar" draw --format tiff code128 X x.png
run "standard output needs a format" 2 "standard output needs --format" "$quorbar" draw code128 X -
run "option-like output" 2 "looks like an option" "$quorbar" draw code128 X -o
run "unknown option" 2 "unknown option --colour" "$quorbar" draw --colour red code128 X x.png
run "missing folder" 4 "nosuch/x.svg: No such file or directory" "$quorbar" draw code128 X nosuch/x.svg
run "engine refuses the value" 1 "32" "$quorbar" draw ean13 12 x.png
[ "$(ls -A | sort)" = "$before" ] && ok || bad "a refused command left a file: $(comm -13 <(echo "$before") <(ls -A | sort))"
cp mono.bmp readonly.bmp && chmod 444 readonly.bmp
run "read-only file" 4 "readonly.bmp: the file is read-only" "$quorbar" draw code128 X readonly.bmp
cmp -s mono.bmp readonly.bmp && ok || bad "read-only file was changed"
mkdir locked && chmod 555 locked
if [ "$(id -u)" -ne 0 ]; then
    run "folder without write permission" 4 "Permission denied" "$quorbar" draw code128 X locked/x.png
fi
run "a folder as output" 4 "Is a directory" "$quorbar" draw --format png code128 X locked

# --- verify ---------------------------------------------------------------------------------------
run "verify reads the value" 0 "Code128: Quorbar-128" "$quorbar" verify code128.png
run "verify with the right value" 0 "Quorbar-128" "$quorbar" verify --expect Quorbar-128 code128.png
run "verify with a wrong value" 1 "expected 'Other'" "$quorbar" verify --expect Other code128.png
head -c 2000 /dev/zero | tr '\0' 'x' > blank.txt
run "verify a file that is no image" 1 "blank.txt" "$quorbar" verify blank.txt
echo '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#fff"/></svg>' > blank.svg
rsvg-convert blank.svg -o blank.png
run "verify an image without a bar code" 1 "no bar code found" "$quorbar" verify blank.png
run "verify a missing file" 4 "missing.png: No such file or directory" "$quorbar" verify missing.png

# --- list agrees with the libraries ---------------------------------------------------------------
list=$("$quorbar" list)
[ "$(tail -n +2 <<<"$list" | wc -l)" -eq 15 ] && ok || bad "list does not show 15 symbologies"
declare -A sample=([code39]=QUOR39 [i2of5]=123456 [codabar]=A123B [msi]=1234 [code93]=QUOR93
    [upca]=03600029145 [upce]=123450 [postnet]=12345 [ean8]=5512345 [ean13]=400638133393 [code128]=Q128
    [code39std]="CODE 39" [pdf417]=PDF [maxicode]=Maxi [datamatrix]=DM)
while read -r code name rest; do
    "$quorbar" translate "$code" "${sample[$name]}" >/dev/null 2>&1
    translated=$?
    "$quorbar" draw --maxi-mode 4 "$name" "${sample[$name]}" "list-$name.svg" >/dev/null 2>&1
    drawn=$?
    case $rest in
        *"font, drawn") [ $translated -eq 0 ] && [ $drawn -eq 0 ] && ok || bad "list: $name should translate and draw" ;;
        *drawn) [ $translated -ne 0 ] && [ $drawn -eq 0 ] && ok || bad "list: $name should draw only" ;;
        *) bad "list: no roads for $name" ;;
    esac
    "$quorbar" draw --maxi-mode 4 "$code" "${sample[$name]}" "code-$code.svg" >/dev/null 2>&1 &&
        cmp -s "list-$name.svg" "code-$code.svg" && ok || bad "list: code $code does not draw as $name"
done < <(tail -n +2 <<<"$list")

# --- every program: --version, --help, and no option becomes a file name ------------------------
run "quorbar --version" 0 "quorbar (Quorbar) " "$quorbar" --version
run "specimen --version" 0 "quor_font_specimen (Quorbar) " "$specimen" --version
run "specimen --help" 0 "usage: quor_font_specimen" "$specimen" --help
run "specimen option-like output" 2 "OUTPUT must be a file name" "$specimen" -x
run "specimen unknown format" 2 "OUTPUT must be a file name" "$specimen" sheet.svg
[ ! -e ./--help ] && [ ! -e ./-x ] && [ ! -e sheet.svg ] && ok || bad "the specimen wrote a file named after an option"

# --- print through the cups-pdf queue -------------------------------------------------------------
run "print to an unknown queue" 1 "no printer named NoSuchQueue" "$quorbar" print --printer NoSuchQueue code128 X
if lpstat -p "$queue" >/dev/null 2>&1; then
    out_dir=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n1)
    out_dir=${out_dir:-'${HOME}/PDF'}
    out_dir=${out_dir//'${HOME}'/$(getent passwd "$(id -un)" | cut -d: -f6)}
    title=quorbar-print-$$
    run "print to the queue" 0 "printed on $queue" "$quorbar" print --printer "$queue" --title "$title" \
        --font "DejaVu Sans" code128 "Printed 128"
    page=""
    for _ in $(seq 1 240); do
        page=$(ls "$out_dir"/"$title"*.pdf 2>/dev/null | head -n1)
        [ -n "$page" ] && [ "$(stat -c %s "$page")" -gt 0 ] && sleep 1 && break
        sleep 0.5
    done
    if [ -n "$page" ]; then
        pdftoppm -r 300 -singlefile -png "$page" printed 2>/dev/null
        "$quorbar" verify --expect "Printed 128" printed.png >/dev/null 2>&1 && ok || bad "printed page does not decode"
        rm -f "$out_dir"/"$title"*.pdf
    else
        bad "cups-pdf wrote no page to $out_dir"
    fi
else
    echo "SKIP: print to a CUPS queue: no queue $queue (scripts/start-cups.sh sets one up)"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
