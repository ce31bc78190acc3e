#!/usr/bin/env bash
# cmake --install into a scratch prefix puts every file where the desktop looks for it: the
# program, its desktop entry with an icon that resolves at every size, the metainfo (checked as
# an installed tree), the manual page and the file type; the program finds its window's module.
set -euo pipefail
build=$1 id=$2 program=$3 sizes=$4

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

expected=(
    "bin/$program"
    "libexec/$program/window.so"
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/mime/packages/$id.xml"
    "share/man/man1/$program.1.gz"
    "share/doc/$program/copyright"
    "share/doc/$program/changelog.gz"
)
for size in $sizes; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$installed" != "$wanted" ]; then
    echo "installed files differ from those expected:"
    diff <(echo "$wanted") <(echo "$installed") || true
    exit 1
fi

# Each picture is as large as its folder says: a PNG's width and height follow its signature.
for size in $sizes; do
    picture="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$picture" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        { echo "$picture is ${width}x$height"; exit 1; }
done

entry="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$entry" || { echo "the desktop entry's icon is not $id"; exit 1; }
executable=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$executable" ] || { echo "Exec=$executable is not installed"; exit 1; }

# Only the window reads an option it does not know, once Qt has taken its own.
status=0
told=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" --unknown 2>&1) || status=$?
[ $status -eq 2 ] && grep -q "«--unknown»" <<< "$told" ||
    { echo "the installed program's window: exit status $status, $told"; exit 1; }

appstreamcli validate-tree --no-net "$prefix"
man --warnings -l "$prefix/share/man/man1/$program.1.gz" > /dev/null
echo "installed: ${#expected[@]} files"
