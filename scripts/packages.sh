# Debian packages the build, the program and the tests need; sourced by run.sh and test.sh. The build
# itself needs a virtual display (xvfb): it draws the pictures of the example database.
VEXLOR_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n
  libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0
  libpugixml-dev zlib1g-dev
  fontconfig fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei fonts-liberation2
  xdg-utils
  xvfb xauth
)
VEXLOR_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  clang libclang-rt-14-dev locales
)

# ensure_packages NAME...: installs what is missing (as root), or says how to.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}
