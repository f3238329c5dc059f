#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Checks the source package and the binary build that dpkg-buildpackage made with lintian, through
# their two .changes (the source package, the packages and each .buildinfo), pedantic and
# experimental tags included: no error, no warning, no info, no pedantic or experimental remark.
# Overrides that the packages carry are shown.
# Usage: check_lintian.sh PACKAGE_DIR WORK_DIR VERSION SOURCE_DIR
set -eu
. "$(dirname "$0")/common.sh"
package_dir=$1
work_dir=$2
version=$3
source_dir=$4

changes=moventa_${version}_$(dpkg --print-architecture).changes
source_changes=moventa_${version}_source.changes
made "$package_dir/$changes" "$package_dir/$source_changes"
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
step "$work_dir/report" lintian lintian -EI --pedantic --show-overrides --fail-on none "$@" \
    "$source_changes" "$changes"
cat "$work_dir/report"
# The package follows the Debian Policy of the current release; a lintian of an older one (Debian
# 12's knows 4.6.2) warns that it does not know that version yet. The warning is accepted where
# lintian's current version is older than the package's, and no other: an override of it in the
# package would be an unused override, itself a remark, for the newer lintian.
standards=$(sed -n 's/^Standards-Version: *//p' "$source_dir/debian/control")
remarks=$(grep -E '^[EWIPX]: ' "$work_dir/report" | while IFS= read -r line; do
    current=$(echo "$line" | sed -n \
        "s/^W: moventa source: newer-standards-version $standards (current is \([0-9.]*\))\$/\1/p")
    if [ -n "$current" ] && dpkg --compare-versions "$current" lt "$standards"; then
        echo "accepted: $line (this lintian knows Debian Policy up to $current)" >&2
    else
        echo "$line"
    fi
done)
# E error, W warning, I info, P pedantic, X experimental; O marks an override, N its comment.
if [ -n "$remarks" ]; then
    echo "FAIL: lintian has remarks on the packages"
    exit 1
fi
echo "lintian: no remark on $source_changes and $changes"
