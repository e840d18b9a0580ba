# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build folder makes tolvane_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane team")
set(CPACK_PACKAGE_CONTACT "Tolvane team <team@tolvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fraction arithmetic worksheets for primary school")
# The extended description as Debian shows it: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvane prints worksheets for fraction arithmetic at primary-school level:
addition and subtraction of proper fractions and mixed numbers, with or
without carrying and borrowing, and bringing two fractions to a common
denominator, 28 categories in all. Each sheet has a name line, numbered
problems and, optionally, the answers. The interface is Japanese.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvane)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries the programs link become dependencies through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no linker sees: the fonts the sheets are drawn in, Qt's platform plugins
# for the window, and libcups, loaded when a print queue is first used.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-morisawa-bizud-gothic, fonts-morisawa-bizud-mincho, qt6-qpa-plugins, libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, qt6-translations-l10n")
include(CPack)
