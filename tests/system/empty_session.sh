# shellcheck shell=bash
# Sourced by the session scripts: the scratch folders of a session that starts empty, and the
# environment of the command run in it.
#
# empty_scratch DIR: empties DIR and makes home/, config/, cache/, data/, state/ and work/ in it;
# sets scratch to its full path. The runtime directory, where the sockets go, is runtime_dir: run/
# (private to its user, as a session's runtime directory is) in a short temporary folder of its
# own, since a socket's path must fit in 108 bytes wherever the build tree lies. The session's
# exit trap calls remove_runtime. The folders of sessions whose script no longer runs (killed by
# a timeout) are swept away first; the harness's sessions sweep them too.
empty_scratch() {
    local folder owner started
    for folder in /tmp/moventa-session.*; do
        if [ -O "$folder" ] && read -r owner started <"$folder/owner" 2>/dev/null &&
            [ "$(process_start "$owner")" != "$started" ]; then
            rm -rf "$folder"
        fi
    done
    rm -rf "$1"
    mkdir -p "$1"/{home,config,cache,data,state,work}
    scratch=$(cd "$1" && pwd)
    runtime_folder=$(mktemp -d /tmp/moventa-session.XXXXXXXX)
    echo "$$ $(process_start $$)" >"$runtime_folder/owner"
    runtime_dir=$runtime_folder/run
    mkdir -m 700 "$runtime_dir"
}

# process_start PID: the start time of a process, which tells it from a later one of the same id.
process_start() {
    sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 20
}

remove_runtime() {
    rm -rf "$runtime_folder"
}

# session_environment: sets session_env to the command's whole environment, for `env -i`: the
# search path, a plain UTF-8 locale, the empty folders, and the sanitizers' settings of a sanitized
# build (so that its reports and suppressions hold in the session too). Nothing else of the
# caller's environment comes in.
session_environment() {
    session_env=(
        PATH="$PATH"
        LANG=C.UTF-8
        HOME="$scratch/home"
        XDG_CONFIG_HOME="$scratch/config"
        XDG_CACHE_HOME="$scratch/cache"
        XDG_DATA_HOME="$scratch/data"
        XDG_STATE_HOME="$scratch/state"
        XDG_RUNTIME_DIR="$runtime_dir"
    )
    local variable
    for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        if [ -n "${!variable-}" ]; then
            session_env+=("$variable=${!variable}")
        fi
    done
}
