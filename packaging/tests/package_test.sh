#!/usr/bin/env bash
# The Debian package as CPack builds it from the build tree: its name, version and dependencies,
# exactly the installed files under /usr, a changelog for its version, the project's licence, and
# not one lintian tag.
set -euo pipefail
build=$1 version=$2 changelog=$3 licence=$4
# A tag that the build packed cannot help having, such as a debug build's; empty for a release.
let_pass=${5:-}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" ||
    { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = map-colouring ] || { echo "package $(field Package)"; exit 1; }
[ "$(field Version)" = "$version" ] || { echo "version $(field Version), not $version"; exit 1; }
depends=$(field Depends)
for needed in fonts-liberation2 qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<< "$depends" || { echo "no $needed in: $depends"; exit 1; }
done

# The package holds what cmake --install puts under its prefix, nothing more.
prefix=$(mktemp -d -p "$out")
cmake --install "$build" --prefix "$prefix/usr" > /dev/null
packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
if [ "$packed" != "$installed" ]; then
    echo "the package's files differ from the installation's:"
    diff <(echo "$installed") <(echo "$packed") || true
    exit 1
fi

top=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$top" = "$version" ] || { echo "the changelog's last entry is $top, the project's version $version"; exit 1; }

# The licence the package states is the project's, word for word.
stated=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/map-colouring/copyright |
    awk '/^License: / { n++ } n == 2 && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }')
if [ "$stated" != "$(sed -n '/^Permission/,$p' "$licence")" ]; then
    echo "the copyright file's licence is not $licence:"
    diff <(sed -n '/^Permission/,$p' "$licence") <(echo "$stated") || true
    exit 1
fi

# Not one tag, down to the informational, pedantic and experimental ones.
status=0
tags=$(lintian --display-info --display-experimental --pedantic --tag-display-limit 0 "$deb") ||
    status=$?
if [ -n "$let_pass" ]; then
    tags=$(printf '%s\n' "$tags" | grep -v ": $let_pass " || true)
fi
if [ -n "$tags" ] || [ $status -ne 0 ]; then
    echo "lintian (exit status $status):"
    echo "$tags"
    exit 1
fi
echo "$(basename "$deb"): $(field Depends)"
