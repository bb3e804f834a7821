#!/usr/bin/env bash
# Halvern: install what the build needs, build, then start the program or run the tests.
#   ./setup.sh run    build the program alone, install it into the user's program
#                     folder (the shipped data only where none is there yet) and start it
#   ./setup.sh test   build and run every test
#   ./setup.sh build  build everything
set -euo pipefail
cd "$(dirname "$0")"
action="${1:-build}"
build_dir="${HALVERN_BUILD_DIR:-build}"
case "$action" in
  run | test | build) ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsqlcipher-dev zlib1g-dev libminizip-dev libgtest-dev
  libfontconfig-dev libfreetype-dev
  fonts-arphic-uming fonts-arphic-ukai
  xvfb xauth poppler-utils xdg-utils
  openbox xdotool sqlite3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

case "$action" in
  run)
    # The records live in the program folder, which belongs to the user and not to the clone.
    data_home="${XDG_DATA_HOME:-}"
    [[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
    program_dir="$data_home/halvern"
    cmake --build "$build_dir" --parallel "$(nproc)" --target halvern halvern_prepared
    cmake --install "$build_dir" --prefix "$program_dir"
    exec "$program_dir/halvern"
    ;;
  test)
    cmake --build "$build_dir" --parallel "$(nproc)"
    cd "$build_dir"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    ;;
  build)
    cmake --build "$build_dir" --parallel "$(nproc)"
    ;;
esac
