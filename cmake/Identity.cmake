# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity: its name and version from project(), reported by
# every program through the generated header AudrelVersion.h (target
# audrel_version), the sizes of its icon (desktop/icons/NxN/audrel.png), and
# where its manual and example data file are installed (AudrelPlaces.h),
# each relative to the programs' folder so that the installed tree can move.
configure_file(${CMAKE_CURRENT_LIST_DIR}/AudrelVersion.h.in
  ${CMAKE_BINARY_DIR}/generated/AudrelVersion.h @ONLY)

set(AUDREL_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/audrel/exemplos)
file(RELATIVE_PATH AUDREL_DOC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR})
file(RELATIVE_PATH AUDREL_EXAMPLES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/audrel/exemplos)
configure_file(${CMAKE_CURRENT_LIST_DIR}/AudrelPlaces.h.in
  ${CMAKE_BINARY_DIR}/generated/AudrelPlaces.h @ONLY)

add_library(audrel_version INTERFACE)
target_include_directories(audrel_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

set(AUDREL_ICON_SIZES 16 24 32 48 64 128 256)
