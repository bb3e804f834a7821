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
    # Earlier versions ran in the build's own program folder and kept the records
    # there: the first install takes them along once (copied whole, the database
    # last), and leaves a note so that a later start-over gets the shipped data.
    old_dir="$build_dir/program"
    moved_note="$old_dir/.records-moved"
    if [ ! -e "$program_dir/db2.mdb" ] && [ ! -L "$program_dir/db2.mdb" ] && [ -f "$old_dir/db2.mdb" ] &&
       [ ! -e "$moved_note" ]; then
      mkdir -p "$program_dir"
      if [ -d "$old_dir/pic" ] && [ ! -e "$program_dir/pic" ]; then
        rm -rf "$program_dir/.pic.part"
        cp -a "$old_dir/pic" "$program_dir/.pic.part" && mv "$program_dir/.pic.part" "$program_dir/pic"
      fi
      for f in cuser.mdb db2.mdb; do
        if [ -f "$old_dir/$f" ] && [ ! -e "$program_dir/$f" ]; then
          cp -p "$old_dir/$f" "$program_dir/.$f.part" && mv "$program_dir/.$f.part" "$program_dir/$f"
        fi
      done
      echo "$program_dir" > "$moved_note"
      echo "The records of $old_dir were copied to $program_dir; Halvern runs there from now on."
    fi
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
