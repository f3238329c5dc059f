# shellcheck shell=bash
# Sourced by the session scripts: the scratch folders of a session that starts empty, and the
# environment of the command run in it.
#
# empty_scratch DIR: empties DIR and makes home/, config/, cache/, data/, state/, runtime/ (private
# to its user, as a session's runtime directory is) and work/ in it; sets scratch to its full path.
empty_scratch() {
    rm -rf "$1"
    mkdir -p "$1"/{home,config,cache,data,state,runtime,work}
    chmod 700 "$1/runtime"
    scratch=$(cd "$1" && pwd)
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
        XDG_RUNTIME_DIR="$scratch/runtime"
    )
    local variable
    for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        if [ -n "${!variable-}" ]; then
            session_env+=("$variable=${!variable}")
        fi
    done
}
