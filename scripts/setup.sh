#!/usr/bin/env bash
# Installs what the build and the tests need, with Debian's packages; safe to run twice.
set -euo pipefail
packages=(g++ cmake make libgtest-dev libbenchmark-dev libmumps-seq-dev libmumps-dev libmumps-ptscotch-dev libptscotch-dev openmpi-bin libopenmpi-dev libopenblas-dev python3 python3-meshio python3-scipy python3-vtk9 gmsh libgmsh-dev clang libclang-rt-dev clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
