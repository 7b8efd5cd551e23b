# Installs, from Debian's archive, whichever of the given packages are not installed yet.
# Sourced by the set-up scripts.
instalar_paquetes() {
  local faltan=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      faltan+=("$p")
    fi
  done
  if [ ${#faltan[@]} -gt 0 ]; then
    echo "== instalando: ${faltan[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${faltan[@]}"
  fi
}
