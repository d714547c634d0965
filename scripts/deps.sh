# Installs what building Vantra needs, when it is missing (Debian, as root).
vantra_install_deps() {
  local wanted="cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libcurl4-openssl-dev libssl-dev libgtest-dev libbenchmark-dev $*"
  local missing=""
  for p in $wanted; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Missing packages:$missing (run as root to install them)" >&2
      return 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  fi
  # ccache speeds rebuilds; not required.
  if ! command -v ccache >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ccache >/dev/null 2>&1 || true
  fi
  return 0
}
