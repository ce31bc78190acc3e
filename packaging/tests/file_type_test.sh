#!/usr/bin/env bash
# The file type of maps: a shared-mime-info package that the MIME database takes, whose pattern
# no type of the system claims already, and the type the desktop entry and metainfo name.
set -euo pipefail
package=$1 desktop_entry=$2 metainfo=$3

type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$package")
[ -n "$type" ] || { echo "no type in $package"; exit 1; }

database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT
mkdir "$database/packages"
cp "$package" "$database/packages/"
update-mime-database "$database"
grep -qx "50:$type:\*.col" "$database/globs2" || { echo "*.col is not $type:"; cat "$database/globs2"; exit 1; }

if grep -h ":\*\.col$" /usr/share/mime/globs2 | grep -v ":$type:"; then
    echo "*.col already belongs to a type of the system"
    exit 1
fi

grep -qx "MimeType=$type;" "$desktop_entry" || { echo "the desktop entry does not open $type"; exit 1; }
grep -q "<mediatype>$type</mediatype>" "$metainfo" || { echo "the metainfo does not name $type"; exit 1; }
grep -q '^Exec=[^ ]* %[fFuU]$' "$desktop_entry" || { echo "the desktop entry takes no file"; exit 1; }
echo "$type: *.col"
