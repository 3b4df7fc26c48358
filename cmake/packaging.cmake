# The Debian package of the Linux programs (cpack -G DEB): zorve, zorve-cli,
# the menu entry and the icon, with the libraries they need found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorve)
set(CPACK_PACKAGE_VENDOR ZORVE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "moves block attributes in ASCII DXF drawings")
set(CPACK_PACKAGE_DESCRIPTION
    "ZORVE moves the insertion point of every ATTRIB entity with a given tag and replaces its
text height, in ASCII DXF drawings; everything else passes through byte for byte. A
window in Japanese (zorve) and a command-line companion (zorve-cli).")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "ZORVE maintainers <maintainers@users.noreply.c-seed-6405ce55.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese texts in Qt's own dialogs, and letters to show them in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
