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
