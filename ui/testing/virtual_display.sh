#!/bin/sh
# Runs a command on an X server of its own, of the given screen size: Xvfb takes a free display
# itself, so that tests side by side never meet, and names it once it takes connections.
# Usage: virtual_display.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -eu
size=$1
shift
folder=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$folder"' EXIT
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$folder/display" 2>"$folder/errors" &
server=$!
if ! read -r display <"$folder/display"; then
    echo "Xvfb did not start:" >&2
    cat "$folder/errors" >&2
    exit 1
fi
DISPLAY=:$display "$@"
