#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Builds the Debian package a second time, later and in another folder (whose path is also of
# another length), and compares: every .deb of the two builds must be the same, byte for byte.
# Where two differ, their members are unpacked side by side and the files that differ are named.
# Usage: check_reproducible.sh PYTHON FIRST_PACKAGE_DIR SOURCE_DIR WORK_DIR JOBS
# PYTHON runs the harness's claim of the build's temporary folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
python=$1
first=$2
source_dir=$3
work_dir=$4
jobs=$5

# The second build starts at least a second after the first one ended, so that every file time
# that the build takes from the clock differs.
sleep 1
second=$work_dir/second
sh "$here/build_debian_package.sh" "$python" "$source_dir" "$second" "$jobs" again/moventa

debs=$(cd "$first" && ls ./*.deb)
[ -n "$debs" ] || { echo "FAIL: the first build made no .deb"; exit 1; }
for deb in $debs; do
    deb=${deb#./}
    if [ ! -f "$second/$deb" ]; then
        fail "the second build made no $deb"
    elif cmp -s "$first/$deb" "$second/$deb"; then
        echo "same: $deb $(sha256sum <"$first/$deb" | cut -d' ' -f1)"
    else
        fail "$deb differs between $first and $second"
        unpacked=$work_dir/unpacked/${deb%.deb}
        rm -rf "$unpacked"
        mkdir -p "$unpacked"
        dpkg-deb --raw-extract "$first/$deb" "$unpacked/first"
        dpkg-deb --raw-extract "$second/$deb" "$unpacked/second"
        diff -r --no-dereference "$unpacked/first" "$unpacked/second" || true
    fi
done
passed
