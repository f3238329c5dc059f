#!/bin/sh
# Checks the binary build that dpkg-buildpackage made with lintian, through its .changes (the
# packages and the .buildinfo), pedantic and experimental tags included: no error, no warning, no
# info, no pedantic or experimental remark. Overrides that the packages carry are shown.
# Usage: check_lintian.sh PACKAGE_DIR WORK_DIR VERSION
set -eu
package_dir=$1
work_dir=$2
version=$3

if ! command -v lintian >/dev/null; then
    echo "lintian is missing (scripts/install-deps installs it): the package was not checked"
    exit 77
fi
changes=$package_dir/moventa_${version}_$(dpkg --print-architecture).changes
if [ ! -f "$changes" ]; then
    echo "FAIL: no $(basename "$changes"); the package build made:"
    ls "$package_dir"
    exit 1
fi
rm -rf "$work_dir"
mkdir -p "$work_dir"

# lintian says on standard error that it would rather not run as root; that is no remark.
status=0
# It is given the file's name within its folder: lintian misreads the full path of a folder whose
# name is not plain ASCII (a home folder named in the user's language) and skips the file.
(cd "$package_dir" && lintian -EI --pedantic --show-overrides --fail-on none \
    "$(basename "$changes")") >"$work_dir/report" || status=$?
cat "$work_dir/report"
if [ "$status" -ne 0 ]; then
    echo "FAIL: lintian ends with status $status"
    exit 1
fi
# E error, W warning, I info, P pedantic, X experimental; O marks an override, N its comment.
if grep -E '^[EWIPX]: ' "$work_dir/report" >/dev/null; then
    echo "FAIL: lintian has remarks on the packages"
    exit 1
fi
echo "lintian: no remark on $(basename "$changes")"
