#!/bin/sh
# Checks the binary build that dpkg-buildpackage made with lintian, through its .changes (the
# packages and the .buildinfo), pedantic and experimental tags included: no error, no warning, no
# info, no pedantic or experimental remark. Overrides that the packages carry are shown.
# Usage: check_lintian.sh PACKAGE_DIR WORK_DIR VERSION
set -eu
. "$(dirname "$0")/common.sh"
package_dir=$1
work_dir=$2
version=$3

changes=moventa_${version}_$(dpkg --print-architecture).changes
made "$package_dir/$changes"
rm -rf "$work_dir"
mkdir -p "$work_dir"

# lintian says on standard error that it would rather not run as root; that is no remark. It is
# given the file's name within its folder: lintian misreads the full path of a folder whose name
# is not plain ASCII (a home folder named in the user's language) and skips the file.
# lintian runs appstreamcli validate-tree itself, without the override of the missing homepage
# (common.sh), and so fails the metainfo with appstream-metadata-validation-failed where it has
# that tag (Debian 13). The tag is suppressed here, not overridden in the package: Debian 12's
# lintian takes an override of a tag it does not know for an error. package_contents validates the
# packaged files with that one override in its place.
set --
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    set -- --suppress-tags appstream-metadata-validation-failed
fi
cd "$package_dir"
step "$work_dir/report" lintian lintian -EI --pedantic --show-overrides --fail-on none "$@" "$changes"
cat "$work_dir/report"
# E error, W warning, I info, P pedantic, X experimental; O marks an override, N its comment.
if grep -E '^[EWIPX]: ' "$work_dir/report" >/dev/null; then
    echo "FAIL: lintian has remarks on the packages"
    exit 1
fi
echo "lintian: no remark on $changes"
