# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built from the install rules by `cpack -G DEB` in a
# build tree (scripts/make-deb installs what it needs: dpkg-dev and file).
set(CPACK_PACKAGE_NAME audrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Audrel")
set(CPACK_PACKAGE_CONTACT "Audrel maintainers <maintainers@users.noreply.c-seed-ec5050c9.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "noise dosimeter companion / acompanhamento de dosímetro de ruído")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/desktop/package-description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; Qt's dialogs speak the
# user's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library of measurements is an SQLite file by default (Qt loads the
# driver as a plugin, so dpkg-shlibdeps cannot see it); PostgreSQL serves a
# team.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6sql6-psql")

include(CPack)
