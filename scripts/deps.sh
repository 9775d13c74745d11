#!/usr/bin/env bash
# The one list of Debian packages this project needs. Installs whatever is missing.
# Usage: scripts/deps.sh [fuzz]     (as root, or through sudo); `fuzz` adds clang for scripts/fuzz, which
#                                   the build and the tests do not need

set -euo pipefail

packages=(
  # Build
  cmake ninja-build g++ pkg-config
  lld                    # links the sanitized test programs in a third of the time ld.bfd takes
  qt6-base-dev qt6-declarative-dev qt6-svg-dev
  qcoro-qt6-dev          # C++20 coroutines over Qt: the "wait for X" steps read as co_await
  qtkeychain-qt6-dev     # Secret Service / Credential Manager behind one API
  libsimdjson-dev        # the products answer (thousands of records) read in one pass straight into
                         # records: a well-kept parser, measured faster than the scanner we had written
  libboost1.81-dev       # reference server: Beast/Asio HTTP, keeps up with bursts of connections
  nlohmann-json3-dev     # reference server: JSON without Qt
  libsqlite3-dev         # reference server: company databases
  libssl-dev             # reference server: TLS and CSPRNG tokens
  libsodium-dev          # reference server: Argon2id password hashes
  clang-format
  ccache                 # one compiler cache for rebuilds and parallel checkouts
  # Runtime
  libsecret-1-0 libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-shapes qml6-module-qtqml
  qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs      # the cards' save dialogs; without a desktop dialog, Qt's own,
  qml6-module-qtquick-controls     # which is drawn with Qt Quick Controls
  qml6-module-qt-labs-folderlistmodel
  fonts-material-design-icons-iconfont fonts-oxygen
  # Tests
  qml6-module-qttest xvfb xauth dbus gnome-keyring
  at-spi2-core python3-pyatspi   # the screen-reader test: the accessibility bus and a walker over it
  poppler-utils          # the PDF report's tests read it back: pdftotext, pdfimages, pdffonts, pdfinfo
  faketime               # moves the clock: wexo-report's onto the test day, the suite's in scripts/calendar
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)   # libFuzzer with the sanitizers
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
