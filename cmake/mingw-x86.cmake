# Cross build for 32-bit x86 Windows with MinGW-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(FOLIVEX_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${FOLIVEX_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FOLIVEX_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${FOLIVEX_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${FOLIVEX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test and benchmark programs run under Wine in the x86 runner (scripts/x86-run.sh), since
# this kernel runs no 32-bit code.
get_filename_component(_folivex_x86_run "${CMAKE_CURRENT_LIST_DIR}/../scripts/x86-run.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_folivex_x86_run})
