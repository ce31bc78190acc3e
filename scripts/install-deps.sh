#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and run. Does nothing when all are there.
set -euo pipefail

packages=(
    cmake ninja-build g++ make
    qt6-base-dev qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n
    libgraphviz-dev libboost-graph-dev libeigen3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcadical-dev cadical
    clang libclang-rt-14-dev
    xvfb fonts-liberation2
    librsvg2-bin dpkg-dev desktop-file-utils appstream shared-mime-info lintian man-db x11-utils
    pandoc
    fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root, then run make again:" >&2
    echo "    sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
