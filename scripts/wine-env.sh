# Sourced by the scripts: a Wine prefix of this checkout's own (so two checkouts never share a
# Wine server or registry), no Mono/Gecko prompts, no debug noise.
_folivex_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${FOLIVEX_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/folivex-wine/$(printf '%s' "$_folivex_root" | md5sum | cut -c1-12)}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
