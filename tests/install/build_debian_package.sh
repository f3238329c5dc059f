#!/bin/sh
# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# Builds the Debian package as a packager does, with dpkg-buildpackage from a copy of the source:
# dpkg-buildpackage works inside the source tree (debian/ and obj-*) and writes the packages
# beside it, so the copy keeps the clone as it was. The copy holds the files that git knows
# (tracked, or new and not ignored), or, outside a git checkout, the tree without build folders.
# It is built in a temporary folder of /tmp, as a build daemon builds in a plain folder of its
# own: dpkg-buildflags maps the build path out of what the compiler writes (-ffile-prefix-map)
# only when that path has nothing but letters and digits of ASCII and the characters -+:.~/_, and
# at any other path (a clone named in the user's language, or with a space) the executable and
# its debugging symbols would carry the path. The folder is claimed by the harness's folders.py
# under the prefix moventa-package., so that a build killed outright (CTest's timeout sends
# SIGKILL) leaves a folder that the next build sweeps away by the sessions' rule; PYTHON runs it.
# Usage: build_debian_package.sh [--with-tests] PYTHON SOURCE_DIR WORK_DIR JOBS [FOLDER]
# With --with-tests the package's own tests are built and run, as a packager's build runs them;
# without, the build skips them (the suite runs them itself). FOLDER is the copy's folder within
# the temporary one, moventa unless given. The source package is built too, first, from the same
# copy (dpkg-buildpackage -S). Leaves the packages, the source package, the .buildinfo and the
# .changes of each in WORK_DIR, the logs in WORK_DIR/source.log and WORK_DIR/build.log.
set -eu
. "$(dirname "$0")/common.sh"
build_options=nocheck
build_profiles=nocheck
if [ "${1-}" = --with-tests ]; then
    build_options=""
    build_profiles=""
    shift
fi
python=$1
source_dir=$2
work_dir=$3
jobs=$4
folder=${5:-moventa}

rm -rf "$work_dir"
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)

tests_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$tests_dir" && "$python" -B -m harness.folders moventa-package. $$)
trap 'rm -rf "$build"' EXIT
trap 'exit 1' HUP INT TERM
copy=$build/$folder
mkdir -p "$copy"

# The work folder may lie inside the source tree (a build folder of the clone): it is left out.
case $work_dir/ in
"$source_dir"/*) inside=${work_dir#"$source_dir"/} ;;
*) inside="" ;;
esac
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    # A file deleted but not yet removed from git is not copied (tar warns and goes on).
    (cd "$source_dir" && git ls-files --cached --others --exclude-standard) |
        { if [ -n "$inside" ]; then grep -v "^${inside%%/*}/" || true; else cat; fi; } |
        (cd "$source_dir" && tar -cf - --no-recursion --ignore-failed-read --verbatim-files-from -T -) |
        tar -xf - -C "$copy"
else
    (cd "$source_dir" && tar -cf - --exclude-vcs --exclude='./build*' --exclude='./obj-*' \
        ${inside:+--exclude="./${inside%%/*}"} .) | tar -xf - -C "$copy"
fi

cd "$copy"
step "$work_dir/source.log" "dpkg-buildpackage -S" dpkg-buildpackage -us -uc -S
step "$work_dir/build.log" dpkg-buildpackage env \
    DEB_BUILD_OPTIONS="${build_options:+$build_options }parallel=$jobs" \
    DEB_BUILD_PROFILES="$build_profiles" dpkg-buildpackage -us -uc -b
cd "$work_dir"
mv "$(dirname "$copy")"/*.deb "$(dirname "$copy")"/*.dsc "$(dirname "$copy")"/*.tar.* \
    "$(dirname "$copy")"/*.buildinfo "$(dirname "$copy")"/*.changes "$work_dir"
ls -l "$work_dir"
