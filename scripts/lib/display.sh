# Shared by the scripts: a virtual X display when there is no display.

start_virtual_display() {
    local number
    for number in $(seq 91 140); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        VIRTUAL_DISPLAY_PID=$!
        export DISPLAY=":$number"
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$number" ] && return 0
            sleep 0.1
        done
    done
    echo "cannot start a virtual display" >&2
    return 1
}

stop_virtual_display() {
    [ -n "${VIRTUAL_DISPLAY_PID:-}" ] && kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
    VIRTUAL_DISPLAY_PID=
}

# screenshot FILE.png: the whole display.
screenshot() {
    xwd -root -silent | convert xwd:- "$1"
}
