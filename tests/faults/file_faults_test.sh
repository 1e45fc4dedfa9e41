#!/usr/bin/env bash
# Fault injection for every writer of files: PNG and EMF (quorbar draw), saved forms (written by the
# host layer, driven through quor_form_copy), the drawn control's files through quorbar form (BMP and
# EMF by its WriteFile, PNG by --render) and, when given, PDF (the font specimen, made by Qt's PDF
# engine and published through the same writer). For each fault the writer must fail with exit 4 and
# the system's reason, leave the old file byte for byte as it was, and leave no temporary behind; where
# the write is legitimate (symbolic links), it must update the file the link points to.
#
# Runs in a private mount namespace (as root, or as root of a user namespace) on small tmpfs mounts;
# exits 77 (skipped) with the reason when neither is possible.
set -u
quorbar=$1
formcopy=$2
sampleform=$3
labelform=$4 # a form with the drawn control BarCode1
specimen=${5:-}

if [ -z "${QUOR_FAULTS_INSIDE:-}" ]; then
    export QUOR_FAULTS_INSIDE=1
    if [ "$(id -u)" -eq 0 ] && unshare -m --propagation private true 2>/dev/null; then
        exec unshare -m --propagation private "$0" "$@"
    fi
    if unshare -rm --propagation private true 2>/dev/null; then
        exec unshare -rm --propagation private "$0" "$@"
    fi
    echo "SKIP: cannot make a private mount namespace (not root, and user namespaces are unavailable)"
    exit 77
fi

work=$(mktemp -d /tmp/quor-faults.XXXXXX)
cleanUp() {
    local d
    for d in "$work"/*; do
        while umount "$d" 2>/dev/null; do :; done # stacked mounts: the read-only bind over a tmpfs
    done
    rm -rf "$work"
}
trap cleanUp EXIT
passed=0
failed=0
table=""

fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}

mountTmpfs() { # folder size [options]
    mkdir -p "$1"
    if ! mount -t tmpfs -o "size=$2${3:+,$3}" tmpfs "$1" 2>/dev/null; then
        echo "SKIP: cannot mount a tmpfs here"
        exit 77
    fi
}

# The writers: each takes the target and writes a valid file of its kind.
write_png() { "$quorbar" draw code128 "Faults 128" "$1"; }
write_emf() { "$quorbar" draw --font "DejaVu Sans" code128 "Faults 128" "$1"; }
write_form() { "$formcopy" "$sampleform" "$1"; }
# quorbar form takes the kind from the extension, so these writers are named after theirs.
write_form.bmp() { "$quorbar" form "$labelform" --write "BarCode1=$1"; }
write_form.emf() { "$quorbar" form "$labelform" --write "BarCode1=$1"; }
write_form.png() { "$quorbar" form "$labelform" --render "BarCode1=$1" --dpi 150; }
write_pdf() { "$specimen" "$1"; }
writers="png emf form form.bmp form.emf form.png"
[ -n "$specimen" ] && writers+=" pdf"

# What is in a folder apart from the entries named.
others() { # folder names...
    local dir=$1
    shift
    find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -vxF -f <(printf '%s\n' "$@" .keep) || true
}

# One case: the writer must exit with `want` and print `reason`; `target` (if it existed) must keep its
# bytes and its kind; nothing but `keep` may be in the folder afterwards.
expectRefused() { # case writer target reason [as-user]
    local case=$1 writer=$2 target=$3 reason=$4 user=${5:-}
    local dir before kind out rc
    dir=$(dirname "$target")
    before=$( [ -f "$target" ] && sha256sum <"$target" || echo none)
    kind=$(stat -c %F "$target" 2>/dev/null || echo missing)
    local listing
    listing=$(ls -A "$dir" 2>/dev/null)
    if [ -n "$user" ]; then
        out=$(setpriv --reuid="$user" --regid="$user" --clear-groups bash -c "$(declare -f write_$writer); quorbar=$quorbar formcopy=$formcopy sampleform=$sampleform labelform=$labelform specimen=$specimen write_$writer '$target'" 2>&1)
    else
        out=$("write_$writer" "$target" 2>&1)
    fi
    rc=$?
    local ok=1
    [ "$rc" -eq 4 ] || { ok=0; fail "$case/$writer: exit $rc, wanted 4: $out"; }
    grep -qF -- "$reason" <<<"$out" || { ok=0; fail "$case/$writer: no '$reason' in: $out"; }
    local after
    after=$( [ -f "$target" ] && sha256sum <"$target" || echo none)
    [ "$after" = "$before" ] || { ok=0; fail "$case/$writer: the old file changed"; }
    [ "$(stat -c %F "$target" 2>/dev/null || echo missing)" = "$kind" ] || { ok=0; fail "$case/$writer: the target changed kind"; }
    [ "$(ls -A "$dir" 2>/dev/null)" = "$listing" ] || { ok=0; fail "$case/$writer: the folder changed (temporary left?): $(ls -A "$dir")"; }
    if [ "$ok" -eq 1 ]; then passed=$((passed + 1)); fi
    table+="| $case | $writer | exit $rc | $(grep -oF -- "$reason" <<<"$out" | head -1) |"$'\n'
}

expectWritten() { # case writer target(as named) real-file mode
    local case=$1 writer=$2 target=$3 real=$4 mode=$5
    local before out rc ok=1
    before=$(sha256sum <"$real")
    out=$("write_$writer" "$target" 2>&1)
    rc=$?
    [ "$rc" -eq 0 ] || { ok=0; fail "$case/$writer: exit $rc: $out"; }
    [ "$(sha256sum <"$real")" != "$before" ] || { ok=0; fail "$case/$writer: the file was not updated"; }
    [ "$(stat -c %a "$real")" = "$mode" ] || { ok=0; fail "$case/$writer: mode $(stat -c %a "$real"), wanted $mode"; }
    case $writer in
    png | form.png) head -c 8 "$real" | od -An -tx1 | grep -q "89 50 4e 47" || { ok=0; fail "$case/$writer: not a PNG"; } ;;
    form.bmp) [ "$(head -c 2 "$real")" = "BM" ] || { ok=0; fail "$case/$writer: not a BMP"; } ;;
    emf | form.emf) [ "$(dd if="$real" bs=1 skip=40 count=4 2>/dev/null)" = " EMF" ] || { ok=0; fail "$case/$writer: not an EMF"; } ;;
    form) grep -qx "endform" "$real" || { ok=0; fail "$case/$writer: not a whole saved form"; } ;;
    pdf) { head -c 5 "$real" | grep -q "%PDF-" && tail -c 8 "$real" | grep -q "%%EOF"; } || { ok=0; fail "$case/$writer: not a whole PDF"; } ;;
    esac
    if [ "$ok" -eq 1 ]; then passed=$((passed + 1)); fi
    table+="| $case | $writer | exit $rc | written |"$'\n'
}

oldContent() { printf 'old %s content\n' "$1" >"$2"; }

for w in $writers; do
    # 1. A full disk: the old file stays, no partial file, no temporary.
    full="$work/full-$w"
    mountTmpfs "$full" 64k
    oldContent "$w" "$full/out.$w"
    dd if=/dev/zero of="$full/filler" bs=1k count=1000 2>/dev/null
    expectRefused "full disk" "$w" "$full/out.$w" "No space left on device"

    # 2. A read-only file system.
    ro="$work/ro-$w"
    mountTmpfs "$ro" 64k
    oldContent "$w" "$ro/out.$w"
    # A read-only bind of the folder over itself (a plain remount is refused in a user namespace).
    if ! { mount --bind "$ro" "$ro" && mount -o remount,bind,ro "$ro"; } 2>/dev/null; then
        fail "cannot make $ro read-only"
    fi
    expectRefused "read-only file system" "$w" "$ro/out.$w" "Read-only file system"

    # Everything else on one roomy tmpfs.
    base="$work/base-$w"
    mountTmpfs "$base" 8m

    # 3. A read-only file (0444): refused, not replaced (root could otherwise replace it).
    mkdir "$base/rofile"
    oldContent "$w" "$base/rofile/out.$w"
    chmod 0444 "$base/rofile/out.$w"
    expectRefused "read-only file" "$w" "$base/rofile/out.$w" "read-only"

    # 4. A read-only folder (0555), written by an ordinary user.
    mkdir "$base/rodir"
    oldContent "$w" "$base/rodir/out.$w"
    chmod 0666 "$base/rodir/out.$w"
    chmod 0555 "$base/rodir"
    if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        expectRefused "read-only folder" "$w" "$base/rodir/out.$w" "Permission denied" 65534
    else
        echo "note: read-only folder case skipped for $w (cannot change to an ordinary user)"
    fi

    # 5. A missing parent folder.
    expectRefused "missing folder" "$w" "$base/no/such/out.$w" "No such file or directory"

    # 6. Targets that are not regular files: a device, a symbolic link to one, a FIFO, a folder.
    mkdir "$base/special"
    if mknod "$base/special/dev.$w" c 1 3 2>/dev/null; then
        expectRefused "device node" "$w" "$base/special/dev.$w" "not a regular file"
    fi
    ln -s /dev/null "$base/special/null.$w"
    expectRefused "link to /dev/null" "$w" "$base/special/null.$w" "not a regular file"
    [ -c /dev/null ] || fail "/dev/null is no longer a device"
    mkfifo "$base/special/fifo.$w"
    expectRefused "FIFO" "$w" "$base/special/fifo.$w" "not a regular file"
    mkdir "$base/special/dir.$w"
    expectRefused "folder" "$w" "$base/special/dir.$w" "Is a directory"

    # 7. Symbolic links planted where a predictable temporary would be: never followed.
    mkdir "$base/planted"
    oldContent victim "$base/planted/victim"
    oldContent "$w" "$base/planted/out.$w"
    for n in $(seq $(($$ - 50)) $(($$ + 400))); do
        ln -s victim "$base/planted/out.$w.tmp$n"
        ln -s victim "$base/planted/.out.$w.tmp$n"
    done
    victimBefore=$(sha256sum <"$base/planted/victim")
    links=$(find "$base/planted" -type l | wc -l)
    expectWritten "planted links" "$w" "$base/planted/out.$w" "$base/planted/out.$w" 644
    [ "$(sha256sum <"$base/planted/victim")" = "$victimBefore" ] || fail "planted/$w: the link's target was written"
    [ "$(find "$base/planted" -type l | wc -l)" = "$links" ] || fail "planted/$w: a planted link was replaced"
    [ "$(find "$base/planted" -type f | wc -l)" = 2 ] || fail "planted/$w: a temporary was left"

    # 8. A symbolic link as the target: the file it points to is updated, the link stays.
    mkdir -p "$base/linked/real"
    oldContent "$w" "$base/linked/real/out.$w"
    chmod 0600 "$base/linked/real/out.$w"
    ln -s real/out.$w "$base/linked/link.$w"
    expectWritten "symbolic link" "$w" "$base/linked/link.$w" "$base/linked/real/out.$w" 600
    [ -L "$base/linked/link.$w" ] || fail "linked/$w: the link was replaced by a file"
    [ -z "$(others "$base/linked/real" "out.$w")" ] || fail "linked/$w: a temporary was left"

    # 9. Permissions are kept.
    mkdir "$base/perm"
    oldContent "$w" "$base/perm/out.$w"
    chmod 0640 "$base/perm/out.$w"
    expectWritten "mode 0640 kept" "$w" "$base/perm/out.$w" "$base/perm/out.$w" 640
    [ -z "$(others "$base/perm" "out.$w")" ] || fail "perm/$w: a temporary was left"
done

echo "| Fault | Writer | Result | Reason |"
echo "|---|---|---|---|"
printf '%s' "$table"
echo "file faults: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
