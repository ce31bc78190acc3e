#!/usr/bin/env bash
# The program's window on an X server of its own, as a task bar sees it: its class is the desktop
# entry's StartupWMClass, its title the designed one, and it carries its icon.
set -euo pipefail
program=$1 desktop_entry=$2
if [ -z "${WINDOW_CLASS_ON_DISPLAY:-}" ]; then
    WINDOW_CLASS_ON_DISPLAY=1 exec "$(dirname "$0")/../../ui/testing/virtual_display.sh" 1280x1024 \
        "$0" "$@"
fi

class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
QT_QPA_PLATFORM=xcb "$program" & pid=$!
trap 'kill $pid 2> /dev/null || true' EXIT

window=
deadline=$((SECONDS + 60))
while [ -z "$window" ] && [ $SECONDS -lt $deadline ]; do
    for id in $(xwininfo -root -tree 2> /dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
        if xprop -id "$id" _NET_WM_PID 2> /dev/null | grep -q "= $pid\$" &&
            xprop -id "$id" WM_CLASS | grep -q ' = '; then
            window=$id
        fi
    done
    kill -0 $pid || { echo "the program ended"; exit 1; }
    [ -n "$window" ] || sleep 0.2
done
[ -n "$window" ] || { echo "no window of the program's within 60 s"; exit 1; }

xprop -id "$window" WM_CLASS | grep -qx "WM_CLASS(STRING) = \"[^\"]*\", \"$class\"" ||
    { echo "class $(xprop -id "$window" WM_CLASS), not $class"; exit 1; }
xprop -id "$window" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "Задача о раскраске карты"' ||
    { echo "title $(xprop -id "$window" _NET_WM_NAME)"; exit 1; }
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48; do
    grep -q "Icon ($size x $size)" <<< "$icons" || { echo "no $size px icon: $icons"; exit 1; }
done
echo "class $class, $icons"
