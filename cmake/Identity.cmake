# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity: its name and version from project(), reported by
# every program through the generated header AudrelVersion.h (target
# audrel_version), and the sizes of its icon (desktop/icons/NxN/audrel.png).
configure_file(${CMAKE_CURRENT_LIST_DIR}/AudrelVersion.h.in
  ${CMAKE_BINARY_DIR}/generated/AudrelVersion.h @ONLY)
add_library(audrel_version INTERFACE)
target_include_directories(audrel_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

set(AUDREL_ICON_SIZES 16 24 32 48 64 128 256)
