#!/usr/bin/env bash
# Plays one scripted game of the real moventa under strace in a fresh session and checks that it
# touches nothing: it writes no file (apart from the toolkit's own, listed below), starts no other
# program, opens no socket but a Unix one, and connects only to the X display and the session
# bus. Its home, XDG directories and working directory must stay empty, and none of its processes
# may outlive the game.
#
# With --no-bus the session has no bus, and the game must run without one: it connects only to
# the display, and the runtime directory stays empty too.
#
# Usage: touch_nothing.sh PROGRAM OUTPUT_DIR [--no-bus]
# OUTPUT_DIR receives the trace (one file a thread) and the pictures of the game.
# Exits with 77 when a tool is missing.
set -uo pipefail

program=$1
output=$2
with_bus=1
session_options=()
if [ "${3-}" = --no-bus ]; then
    with_bus=0
    session_options=(--no-bus)
fi
here=$(cd "$(dirname "$0")" && pwd)

tools=(strace Xvfb xdotool)
[ "$with_bus" -eq 0 ] || tools+=(dbus-run-session)
# shellcheck source-path=SCRIPTDIR source=require_tools.sh
. "$here/require_tools.sh"
require_tools "${tools[@]}"

rm -rf "$output"
mkdir -p "$output/trace"
session=$output/session

# Inside the session, note the display and the bus address, then play under strace. Once the game
# has ended, and while its display still runs, each traced process that is still there is noted
# in survivors.txt and stopped.
# shellcheck disable=SC2016 # the inner shell expands them
"$here/fresh_session.sh" "${session_options[@]}" "$session" sh -c '
    output=$1
    shift
    printf "%s\n%s\n" "$DISPLAY" "${DBUS_SESSION_BUS_ADDRESS-}" >"$output/session.txt"
    "$@"
    status=$?
    for trace in "$output"/trace/call.*; do
        pid=${trace##*.}
        if kill -0 "$pid" 2>/dev/null; then
            echo "$pid $(tr "\0" " " <"/proc/$pid/cmdline")" >>"$output/survivors.txt"
            kill "$pid" 2>/dev/null
        fi
    done
    exit "$status"' sh "$output" "$here/play_game.sh" "$output" \
    strace -f -ff -qq -s 4096 -o "$output/trace/call" \
    -e trace=%file,%network,%process -e signal=none "$program"
status=$?
# strace ends only once every process it traces has ended: a process of the game that lives on
# keeps the game from ending.
survivors() {
    if [ -s "$output/survivors.txt" ]; then
        echo "FAIL: processes of the game were still running after it had ended:"
        sed 's/^/  /' "$output/survivors.txt"
        return 1
    fi
}
if [ "$status" -ne 0 ]; then
    echo "FAIL: the scripted game or moventa under strace ended with status $status"
    survivors
    exit 1
fi

{ read -r display; read -r bus_address; } <"$output/session.txt"
display_number=${display#:}
display_number=${display_number%%.*}
# Where it may connect: the X server's socket, abstract or in the file system, and the bus.
allowed_peers=("@/tmp/.X11-unix/X$display_number" "/tmp/.X11-unix/X$display_number")
if [ "$with_bus" -eq 1 ]; then
    bus_path=$(sed -n 's/^unix:\(path\|abstract\)=\([^,]*\).*/\2/p' <<<"$bus_address")
    [ -n "$bus_path" ] || { echo "FAIL: no Unix session bus in \"$bus_address\""; exit 1; }
    allowed_peers+=("$bus_path" "@$bus_path")
elif [ -n "$bus_address" ]; then
    echo "FAIL: the session without a bus gives the address \"$bus_address\""
    exit 1
fi

# What the toolkit may write, each an exact path or a folder (ending in /) and what is below it.
allowed_writes=(
    # QStandardPaths checks the session's runtime directory with mkdir (it exists: EEXIST).
    "$session/runtime"
    # fontconfig rewrites its cache only when the system's cache is out of date.
    "$session/cache" "$session/cache/fontconfig/" /var/cache/fontconfig/
)

# Whether PATH is one of the ENTRY... (a folder entry, ending in /, also covers what is below it).
allowed() {
    local path=$1 entry
    shift
    for entry in "$@"; do
        if [ "$path" = "${entry%/}" ] || { [[ $entry == */ ]] && [[ $path == "$entry"* ]]; }; then
            return 0
        fi
    done
    return 1
}

# One line a relevant call, "kind<TAB>path-or-detail<TAB>call as traced":
#   write: a call that creates, changes or removes a file; open* only with a writing flag.
#   exec, process (a fork rather than a thread), socket (its family), connect (its address),
#   server (bind or listen).
events=$(cat "$output"/trace/call.* | awk '
    function quoted(text,    rest, found) {
        rest = text; found = ""
        while (match(rest, /"([^"\\]|\\.)*"/)) {
            found = found (found == "" ? "" : "\t") substr(rest, RSTART + 1, RLENGTH - 2)
            rest = substr(rest, RSTART + RLENGTH)
        }
        return found
    }
    { call = $0; name = $0; sub(/\(.*/, "", name) }
    name ~ /^(open|openat|openat2)$/ && call ~ /O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)/ {
        split(quoted(call), paths, "\t"); print "write\t" paths[1] "\t" call; next }
    name ~ /^(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|mknod|mknodat|setxattr|lsetxattr|removexattr|lremovexattr)$/ {
        n = split(quoted(call), paths, "\t")
        for (i = 1; i <= n; i++) print "write\t" paths[i] "\t" call
        next }
    name == "execve" { split(quoted(call), paths, "\t"); print "exec\t" paths[1] "\t" call; next }
    name ~ /^(fork|vfork)$/ || (name ~ /^clone3?$/ && call !~ /CLONE_THREAD/) {
        print "process\t-\t" call; next }
    name == "socket" { family = call; sub(/^socket\(/, "", family); sub(/,.*/, "", family)
        print "socket\t" family "\t" call; next }
    name == "connect" {
        if (match(call, /sun_path=@?"([^"\\]|\\.)*"/)) {
            peer = substr(call, RSTART + 9, RLENGTH - 9); abstract = (peer ~ /^@/)
            sub(/^@/, "", peer); gsub(/"/, "", peer)
            print "connect\t" (abstract ? "@" : "") peer "\t" call
        } else print "connect\t?\t" call
        next }
    name ~ /^(bind|listen)$/ { print "server\t-\t" call }')

failures=0
started=0
toolkit_writes=()
while IFS=$'\t' read -r kind detail call; do
    case $kind in
    write)
        if allowed "$detail" "${allowed_writes[@]}"; then
            toolkit_writes+=("$call")
        else
            echo "FAIL: moventa writes to $detail: $call"
            failures=$((failures + 1))
        fi
        ;;
    exec)
        if [ "$detail" = "$program" ] && [ "$started" -eq 0 ]; then
            started=1
        else
            echo "FAIL: moventa starts another program: $call"
            failures=$((failures + 1))
        fi
        ;;
    process)
        echo "FAIL: moventa starts a process: $call"
        failures=$((failures + 1))
        ;;
    socket)
        if [ "$detail" != AF_UNIX ]; then
            echo "FAIL: moventa opens a socket of family $detail: $call"
            failures=$((failures + 1))
        fi
        ;;
    connect)
        if ! allowed "$detail" "${allowed_peers[@]}"; then
            echo "FAIL: moventa connects to $detail: $call"
            failures=$((failures + 1))
        fi
        ;;
    server)
        echo "FAIL: moventa offers a socket: $call"
        failures=$((failures + 1))
        ;;
    esac
done <<<"$events"
[ "$started" -eq 1 ] || { echo "FAIL: the trace does not show moventa starting"; failures=$((failures + 1)); }

# No process of the game outlived it.
survivors || failures=$((failures + 1))

# Nothing is left in the session's home, XDG directories or working directory. With a bus the
# runtime directory is left out: the session bus's daemon keeps its own folder there.
folders=(home config cache data state work)
[ "$with_bus" -eq 1 ] || folders+=(runtime)
left=$(cd "$session" && find "${folders[@]}" -mindepth 1 \
    ! -path 'cache/fontconfig' ! -path 'cache/fontconfig/*')
if [ -n "$left" ]; then
    echo "FAIL: the run left files behind:"
    echo "$left"
    failures=$((failures + 1))
fi

echo "sockets and connections:"
awk -F'\t' '$1 == "socket" || $1 == "connect" { print "  " $3 }' <<<"$events"
echo "writes of the toolkit within its allowance: ${#toolkit_writes[@]}"
for call in "${toolkit_writes[@]}"; do
    echo "  $call"
done
if [ "$failures" -gt 0 ]; then
    exit 1
fi
if [ "$with_bus" -eq 1 ]; then
    echo "moventa wrote nothing of its own, started nothing and connected only to the display and the bus"
else
    echo "without a bus, moventa wrote nothing of its own, started nothing and connected only to the display"
fi
