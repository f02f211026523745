# Sourced by the scripts: a Wine prefix of this checkout's own (so two checkouts never share a
# Wine server or registry), no Mono/Gecko prompts, no debug noise.
_folivex_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
_folivex_cache="${XDG_CACHE_HOME:-$HOME/.cache}"
_folivex_id="$(printf '%s' "$_folivex_root" | md5sum | cut -c1-12)"
export WINEPREFIX="${FOLIVEX_WINEPREFIX:-$_folivex_cache/folivex-wine/$_folivex_id}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
# The x86 runner (scripts/x86-run.sh): a root file system shared by all checkouts, and a Wine
# prefix of this checkout's own used inside it.
export FOLIVEX_X86_CACHE="${FOLIVEX_X86_CACHE:-$_folivex_cache/folivex-x86root}"
export FOLIVEX_X86_ROOT="$FOLIVEX_X86_CACHE/root"
export FOLIVEX_X86_PREFIX="${FOLIVEX_X86_PREFIX:-$_folivex_cache/folivex-wine/$_folivex_id-x86}"
