#!/bin/sh
# Builds the Debian package a second time, later and in another folder, and compares: every .deb
# of the two builds must be the same, byte for byte. Where they differ diffoscope, when it is
# installed, says how.
# Usage: check_reproducible.sh FIRST_PACKAGE_DIR SOURCE_DIR WORK_DIR JOBS
set -eu
first=$1
source_dir=$2
work_dir=$3
jobs=$4
here=$(cd "$(dirname "$0")" && pwd)

# The second build starts at least a second after the first one ended, so that every file time
# that the build takes from the clock differs.
sleep 1
status=0
sh "$here/build_debian_package.sh" "$source_dir" "$work_dir/second/build" "$jobs" || status=$?
[ "$status" -eq 0 ] || exit "$status"
second=$work_dir/second/build

failures=0
debs=$(cd "$first" && ls ./*.deb)
[ -n "$debs" ] || { echo "FAIL: the first build made no .deb"; exit 1; }
for deb in $debs; do
    deb=${deb#./}
    if [ ! -f "$second/$deb" ]; then
        echo "FAIL: the second build made no $deb"
        failures=$((failures + 1))
    elif cmp -s "$first/$deb" "$second/$deb"; then
        echo "same: $deb $(sha256sum <"$first/$deb" | cut -d' ' -f1)"
    else
        echo "FAIL: $deb differs between $first and $second"
        failures=$((failures + 1))
        if command -v diffoscope >/dev/null; then
            diffoscope "$first/$deb" "$second/$deb" || true
        fi
    fi
done
[ "$failures" -eq 0 ]
