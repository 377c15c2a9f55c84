# Sourced by the scripts that need an X server of their own:
#   . scripts/private-xvfb.sh; start_private_xvfb 1280x720
# starts Xvfb on a free display number, exports DISPLAY and leaves the server's
# process id in $xvfb for the caller to end.
#
# -noreset: by default the server starts over whenever its last client leaves;
# a program starting during that refuses to open the display or waits for it.
start_private_xvfb() {
    local fd number
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "$1x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 number <&"$fd"
    export DISPLAY=":$number"
}

# private_work_folder [NAME]: makes $work, a temporary folder named after NAME
# that goes at exit together with the private X server ($xvfb) and the program
# under test ($app, which the caller sets and clears). Both are ended and waited
# for first, so that neither writes into the folder while it goes.
private_work_folder() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/${1:-corvala}.XXXXXX")
    xvfb=""
    app=""
    trap end_private_session EXIT
}
end_private_session() {
    local process
    for process in "$app" "$xvfb"; do
        if [ -n "$process" ]; then
            kill "$process" 2>/dev/null || true
            wait "$process" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}

# Points the programs' settings, data, cache and runtime folders into $work, so
# the user's own are neither read nor changed.
private_user_folders() {
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" \
        XDG_CACHE_HOME="$work/cache"
    mkdir -p "$XDG_CONFIG_HOME/Quillon" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# grab_window NAME PATTERN SETTLE PROGRAM [ARGS...]: starts the program, waits
# until a window whose line in `xwininfo -tree` matches PATTERN is there, gives it
# SETTLE seconds to paint, grabs the screen into $out/NAME.png ($build/bin's
# corvala-grab) and ends the program.
grab_window() {
    local name=$1 pattern=$2 settle=$3
    shift 3
    "$@" >"$work/$name.log" 2>&1 &
    app=$!
    for _ in $(seq 1 300); do
        if xwininfo -root -tree 2>/dev/null | grep -q -- "$pattern"; then
            break
        fi
        if ! kill -0 "$app" 2>/dev/null; then
            echo "$(basename "$1") ended early:" >&2
            cat "$work/$name.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    sleep "$settle"
    "$build/bin/corvala-grab" "$out/$name.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
}
