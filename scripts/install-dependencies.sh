#!/usr/bin/env bash
# Installs the Debian packages Hollowtype needs to build, run and test, when
# they are missing. Needs root (or sudo) only when something is missing.
#
#   install-dependencies.sh              everything: programs, tests, fuzzing
#   install-dependencies.sh --programs   only what building and running the
#                                        programs needs (no clang, no Xvfb)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  # compiled objects kept across build trees and clones
  ccache
  clang libclang-rt-14-dev
  # the layout of the sources, checked by the test command
  clang-format-14 git
  libfreetype-dev libfontconfig-dev
  # the PNG pictures
  zlib1g-dev
  # shaping (kerning, ligatures, vertical forms); hb-shape for the tests
  libharfbuzz-dev libharfbuzz-bin
  # polygon union and offset (merged and offset lettering)
  libpolyclipping-dev
  # the look for a CAD program's window on X11
  libxcb1-dev
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-ipaexfont-mincho fonts-liberation
  # single-line fonts: LibreCAD's .lff and the Hershey .jhf fonts
  librecad-data hershey-fonts-data
  python3 python3-fonttools python3-ezdxf librsvg2-bin
  gettext
  locales
  xvfb xauth
  # Qt's own Japanese texts for the window's font and save dialogs
  qt6-translations-l10n
  # the manual page, the check of the desktop entry, the Debian package
  help2man man-db desktop-file-utils dpkg-dev file lintian
  # a private session bus for the tests of the CAD automation
  dbus-daemon
)

# The programs alone (the README's way to install them).
programs=(
  g++ cmake ninja-build pkg-config
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libpolyclipping-dev zlib1g-dev libxcb1-dev qt6-base-dev libgl-dev
  gettext help2man
  fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n
)
[ "${1:-}" = "--programs" ] && packages=("${programs[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
