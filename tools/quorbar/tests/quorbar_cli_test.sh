#!/usr/bin/env bash
# Runs the quorbar command line as a user would and checks what it prints and how it exits.
set -u
quorbar=$1
passed=0
failed=0

check() { # name, expected exit, expected text in output, command...
    local name=$1 want=$2 text=$3
    shift 3
    local out rc
    out=$("$@" 2>&1)
    rc=$?
    if [ "$rc" -eq "$want" ] && grep -qF -- "$text" <<<"$out"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name (exit $rc, wanted $want; looked for '$text')"
        echo "$out" | head -20
    fi
}

check "translate by name" 0 "Hex:    E8 A1 A2 E6 EA" "$quorbar" translate code128 AB
check "face name" 0 "Face:   QUOR 128 MC" "$quorbar" translate --resolution medium --caption code128 AB
check "translate by code with check" 0 "Hex:    60 41 42 43 58 7E" "$quorbar" translate --check 12 ABC
check "escapes give FNC1" 0 "Hex:    E9 E6 F4 EA" "$quorbar" translate --escapes code128 '\xB9'
check "library message on failure" 1 "ERROR: Illegal character for this symbology." "$quorbar" translate code39std abc
check "unknown symbology" 2 "unknown symbology" "$quorbar" translate code129 1
check "bad resolution" 2 "--resolution takes" "$quorbar" translate --resolution huge code128 1
check "missing value" 2 "needs SYMBOLOGY and VALUE" "$quorbar" translate code128
check "character outside the code page" 2 "has no Windows-1252 byte" "$quorbar" translate code128 "Ā"
check "NUL refused where it cannot be carried" 2 "holds a NUL byte" "$quorbar" translate --escapes code39 'a\x00b'
check "Code 128 carries NUL" 0 "Length:" "$quorbar" translate --escapes code128 'a\x00b'
check "help documents options" 0 "--escapes" "$quorbar" translate --help
check "sample runs" 0 "QUOR UPC MC" "$quorbar" sample
check "error text" 0 "32503: Incomplete number of EAN/JAN characters" "$quorbar" error 32503
check "version" 0 "Library build: 9902110" "$quorbar" version
check "missing library is reported" 3 "run-time error 53: File not found" \
    env QUOR_LIBRARY_DIR=/nonexistent "$quorbar" translate code128 AB
check "exit codes documented" 0 "4 a file could not be read or written" "$quorbar" --help

if "$quorbar" --help | grep -q "^  draw"; then
    out=$(mktemp -d)
    # Numbers: range-checked, never wrapped, nan and infinities refused.
    check "rows that overflow" 2 "--pdf-rows takes a whole number from -2147483648 to 2147483647: '4294967299' is out of range" \
        "$quorbar" draw --pdf-rows 4294967299 pdf417 x "$out/x.png"
    check "ratio nan" 2 "--ratio takes a number" "$quorbar" draw --ratio nan code39std X "$out/x.png"
    check "font size infinite" 2 "--font-size takes a number" "$quorbar" draw --font-size inf code39std X "$out/x.png"
    check "font size too large" 2 "--font-size takes a number" "$quorbar" draw --font-size 1e300 code39std X "$out/x.png"
    check "dpi not whole" 2 "--dpi takes a whole number" "$quorbar" draw --dpi 3e2 code39std X "$out/x.png"
    check "engine refuses a ratio" 1 "32517" "$quorbar" draw --ratio 9 code39std X "$out/x.png"
    # File errors: exit 4 with the system's reason.
    check "missing folder" 4 "No such file or directory" "$quorbar" draw code39std X "$out/none/x.png"
    check "a device" 4 "/dev/null: not a regular file" "$quorbar" draw --format emf code39std X /dev/null
    [ -f "$out/x.png" ] && { echo "FAIL: a refused draw wrote a file"; failed=$((failed + 1)); }
    rm -rf "$out"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
