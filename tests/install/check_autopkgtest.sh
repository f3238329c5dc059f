#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Runs the package's own tests (debian/tests) as Debian's and Ubuntu's CI runs them: autopkgtest
# on the source package that dpkg-buildpackage made, against the package built beside it, with
# the null test bed, which is this machine. autopkgtest installs the package and the tests'
# dependencies with apt, so it runs as root (through sudo without a password when the check does
# not); the tests themselves run as the user who runs the check. The package is removed again
# afterwards unless it was installed before; the tests' dependencies stay, as apt put them there.
# Usage: check_autopkgtest.sh PACKAGE_DIR WORK_DIR VERSION
set -eu
. "$(dirname "$0")/common.sh"
package_dir=$1
work_dir=$2
version=$3

dsc=$package_dir/moventa_$version.dsc
deb=$package_dir/moventa_${version}_$(dpkg --print-architecture).deb
made "$dsc" "$deb"
rm -rf "$work_dir"
mkdir -p "$work_dir"

as_root=""
user_option=""
if [ "$(id -u)" -ne 0 ]; then
    as_root="sudo -n"
    user_option=--user=$(id -un)
fi
installed_before=false
if dpkg-query -W -f '${Status}' moventa 2>/dev/null | grep -q ' installed$'; then
    installed_before=true
fi
remove() {
    if ! $installed_before; then
        $as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -q -y moventa >/dev/null 2>&1 ||
            echo "FAIL: the package could not be removed again"
    fi
}
trap remove EXIT

# autopkgtest's status: 0 all passed, 2 some skipped, 4 a test failed, 8 none could run, and
# higher for a test bed that failed. Only 0 passes.
status=0
$as_root env DEBIAN_FRONTEND=noninteractive autopkgtest $user_option "$deb" "$dsc" -- null \
    >"$work_dir/log" 2>&1 || status=$?
cat "$work_dir/log"
if [ "$status" -ne 0 ]; then
    echo "FAIL: autopkgtest ends with status $status"
    exit 1
fi
grep -Eq '^window +PASS' "$work_dir/log" || {
    echo "FAIL: autopkgtest names no passed test window"
    exit 1
}
echo "autopkgtest: the package's tests pass against the installed package"
