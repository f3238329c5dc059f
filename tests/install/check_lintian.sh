#!/bin/sh
# Builds the Debian package with CPack and checks it with lintian, pedantic and experimental tags
# included: no error, no warning, no info, no pedantic or experimental remark. Overrides that the
# package carries are shown.
# Usage: check_lintian.sh BUILD_DIR WORK_DIR VERSION
# (VERSION is the package's, with its Debian revision)
set -eu
build_dir=$1
work_dir=$2
version=$3

if ! command -v lintian >/dev/null; then
    echo "lintian is missing (scripts/install-deps installs it): the package was not checked"
    exit 77
fi

rm -rf "$work_dir"
mkdir -p "$work_dir"
(cd "$build_dir" && cpack -G DEB --config CPackConfig.cmake -B "$work_dir/out") >"$work_dir/cpack.log"

deb=$work_dir/out/moventa_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: CPack made no $(basename "$deb"):"
    cat "$work_dir/cpack.log"
    exit 1
fi

# lintian says on standard error that it would rather not run as root; that is no remark.
status=0
lintian -EI --pedantic --show-overrides --fail-on none "$deb" >"$work_dir/report" || status=$?
cat "$work_dir/report"
if [ "$status" -ne 0 ]; then
    echo "FAIL: lintian ends with status $status"
    exit 1
fi
# E error, W warning, I info, P pedantic, X experimental; O marks an override, N its comment.
if grep -E '^[EWIPX]: ' "$work_dir/report" >/dev/null; then
    echo "FAIL: lintian has remarks on the package"
    exit 1
fi
echo "lintian: no remark on $(basename "$deb")"
