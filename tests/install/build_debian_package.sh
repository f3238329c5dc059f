#!/bin/sh
# Builds the Debian package as a packager does, with dpkg-buildpackage from a copy of the source:
# dpkg-buildpackage works inside the source tree (debian/ and obj-*) and writes the packages
# beside it, so the copy keeps the clone as it was. The copy holds the files that git knows
# (tracked, or new and not ignored), or, outside a git checkout, the tree without build folders.
# Usage: build_debian_package.sh SOURCE_DIR WORK_DIR JOBS
# Leaves the packages, the .buildinfo and the .changes in WORK_DIR, the log in WORK_DIR/build.log.
set -eu
source_dir=$1
work_dir=$2
jobs=$3

for tool in dpkg-buildpackage dh; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (scripts/install-deps installs it): the package was not built"
        exit 77
    fi
done

rm -rf "$work_dir"
mkdir -p "$work_dir/moventa"
work_dir=$(cd "$work_dir" && pwd)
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
        tar -xf - -C "$work_dir/moventa"
else
    (cd "$source_dir" && tar -cf - --exclude-vcs --exclude='./build*' --exclude='./obj-*' \
        ${inside:+--exclude="./${inside%%/*}"} .) | tar -xf - -C "$work_dir/moventa"
fi

# The suite's builds skip the package's own tests: the suite runs them itself.
status=0
(cd "$work_dir/moventa" &&
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck \
        dpkg-buildpackage -us -uc -b) >"$work_dir/build.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work_dir/build.log"
    echo "FAIL: dpkg-buildpackage ends with status $status"
    exit 1
fi
rm -rf "$work_dir/moventa"
ls -l "$work_dir"
