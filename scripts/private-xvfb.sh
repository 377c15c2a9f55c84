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
