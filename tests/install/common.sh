# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# What the install checks share, read with `. common.sh`: a finding that fails the check and lets
# it go on, a step whose failure stops it with the end of its log, and the files that an earlier
# step must have made.
failures=0

# fail TEXT: the check fails, with TEXT, and goes on to its other findings.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# step LOG WHAT COMMAND...: runs the command with its output into LOG; when it fails, the check
# stops with the last lines of LOG and what ended with which status.
step() {
    step_log=$1
    step_what=$2
    shift 2
    step_status=0
    "$@" >"$step_log" 2>&1 || step_status=$?
    if [ "$step_status" -ne 0 ]; then
        tail -n 60 "$step_log"
        echo "FAIL: $step_what ends with status $step_status"
        exit 1
    fi
}

# made FILE...: each file is there, or the check stops with what its folder holds instead.
made() {
    for made_file in "$@"; do
        if [ ! -f "$made_file" ]; then
            echo "FAIL: no $(basename "$made_file"); $(dirname "$made_file") holds:"
            ls "$(dirname "$made_file")"
            exit 1
        fi
    done
}

# passed: the check's status, after its findings.
passed() {
    [ "$failures" -eq 0 ]
}

# AppStream's validators have two remarks on the metainfo that it cannot answer; every other
# remark fails the checks.
# - url-homepage-missing, a warning of AppStream 1.0 and later: Moventa has no public home yet, and
#   the metainfo names no page rather than one that does not exist. appstreamcli validate lowers it
#   to pedantic by --override, which AppStream allows for this tag for a component without an
#   active homepage; AppStream 0.16 has no such tag and refuses the override. compose takes no
#   override and reports it as the warning asv-url-homepage-missing.
# - unknown-tag developer, an info of AppStream 0.16: the <developer> block with its id and name,
#   which 1.0 asks for in place of the deprecated <developer_name>, is newer than 0.16, which reads
#   it as a tag it does not know. It does not fail 0.16's validation.

# appstream_validate COMMAND PATH: appstreamcli's validate or validate-tree of PATH, offline and
# pedantic, with url-homepage-missing lowered where this appstreamcli knows the tag; its report on
# standard output and its status.
appstream_validate() {
    validate_report=$(appstreamcli "$1" --no-net --pedantic --no-color \
        --override=url-homepage-missing=pedantic "$2" 2>&1) && validate_status=0 ||
        validate_status=$?
    case $validate_report in
    *"'url-homepage-missing' is not recognized"*)
        validate_report=$(appstreamcli "$1" --no-net --pedantic --no-color "$2" 2>&1) &&
            validate_status=0 || validate_status=$?
        ;;
    esac
    printf '%s\n' "$validate_report"
    return "$validate_status"
}

# appstream_remarks: the remarks (E, W, I or P lines) of an appstreamcli report on standard input,
# less the two above.
appstream_remarks() {
    grep -E '^ *[EWIP]: ' | grep -Ev -e ': (asv-)?url-homepage-missing$' -e ': unknown-tag developer$'
}
