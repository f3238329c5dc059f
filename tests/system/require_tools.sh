# shellcheck shell=bash
# Sourced by the checks on the real program: require_tools TOOL... ends the check with status 77
# (skipped, or failed in a build that requires every check) when one of the tools is missing.
require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}
