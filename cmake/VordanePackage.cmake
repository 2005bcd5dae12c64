# What `cmake --install` puts where, and the Debian package `make deb`
# builds from the same rules (CPack).
include(GNUInstallDirs)

install(TARGETS vordane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The PDF module, which the program finds at ../lib/vordane from its own
# folder: a private module, not a library for others.
install(TARGETS vordane_pdf_module LIBRARY DESTINATION lib/vordane)
# The web server of `vordane serve`, found the same way.
install(TARGETS vordane_serve LIBRARY DESTINATION lib/vordane)
# The manual page and the completion are made from the option table (see
# src/CMakeLists.txt).
install(FILES ${VORDANE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VORDANE_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vordane)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/sample/CDE.DAT
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pictures the README shows, where its links find them.
file(GLOB VORDANE_DOC_PICTURES ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${VORDANE_DOC_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# `cmake --install` installs what was built and builds nothing itself: the
# Makefile builds the program alone first, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vordane)
set(CPACK_PACKAGE_VENDOR "Vordane")
set(CPACK_PACKAGE_CONTACT "Vordane developers <vordane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "printed algebra worksheets with answer keys")
set(CPACK_PACKAGE_DESCRIPTION
    "Vordane makes printed algebra worksheets for a classroom: linear equations,\n"
    "quadratic equations and systems of two equations, with whole, integer,\n"
    "fractional, decimal or complex roots, and an answer key with a grade scale\n"
    "for every sheet. It runs as an interactive program in an 80x25 terminal,\n"
    "or makes PDF, text or raw printer files from the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links come from dpkg-shlibdeps; the page
# font is built into the program. SDL (sound), HarfBuzz and the TeX Gyre
# faces (the typeset look, with DejaVu Sans for the characters they lack,
# subset by libharfbuzz-subset) and lp (print queues) are loaded, opened or
# run only when used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libharfbuzz0b, libharfbuzz-subset0")
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", fonts-texgyre, fonts-texgyre-math, fonts-dejavu-core")
# A face of symbols and emoji without colour, for a heading's characters the
# other faces lack.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, fonts-symbola | fonts-noto-core")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
