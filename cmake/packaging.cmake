# The packages, made by CPack from the install rules with the project's one
# version: on Windows a zip of the two programs, their read-me and the
# licence (cpack -G ZIP); on Linux the Debian package (cpack -G DEB).
# Included before the programs' folders, whose install rules follow the
# layout set here.
set(CPACK_PACKAGE_NAME zorve)
set(CPACK_PACKAGE_VENDOR ZORVE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

if(WIN32)
  # One folder, unpacked anywhere: the programs at its top, beside texts
  # that Windows opens with a double click.
  set(CMAKE_INSTALL_BINDIR .)
  include(${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake)
  install_windows_text(${packaging_dir}/windows-readme.txt README.txt)
  install_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
  # The notices of the MinGW-w64 runtime's parts that the static programs carry.
  install_windows_text(${packaging_dir}/windows-third-party.txt THIRD-PARTY.txt)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(windows_arch x64)
  else()
    set(windows_arch x86)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zorve-${PROJECT_VERSION}-windows-${windows_arch})
else()
  include(GNUInstallDirs)

  # The changelog names the version it was written for; a new version needs
  # its entry before it can be packaged.
  file(STRINGS ${packaging_dir}/changelog changelog_top LIMIT_COUNT 1)
  if(NOT changelog_top MATCHES "^zorve \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: no entry for version ${PROJECT_VERSION} at its top")
  endif()

  # The manual pages and the changelog compressed as Debian wants them:
  # gzip's best, without a name or a time in the header.
  set(compressed_docs)
  foreach(doc zorve.1 zorve-cli.1 changelog)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/docs/${doc})
    add_custom_command(OUTPUT ${copy}.gz
                       COMMAND ${CMAKE_COMMAND} -E copy ${packaging_dir}/${doc} ${copy}
                       COMMAND gzip -9nf ${copy}
                       DEPENDS ${packaging_dir}/${doc} VERBATIM)
    list(APPEND compressed_docs ${copy}.gz)
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})

  # In Japanese, as the programs speak.
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/docs/zorve.1.gz
                ${CMAKE_CURRENT_BINARY_DIR}/docs/zorve-cli.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/docs/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME copyright)

  # zorve, zorve-cli, the menu entry and the icon, with the libraries they
  # need found by dpkg-shlibdeps.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "moves block attributes in ASCII DXF drawings")
  set(CPACK_PACKAGE_DESCRIPTION
      "ZORVE moves the insertion point of every ATTRIB entity with a given tag
and replaces its text height, in ASCII DXF drawings; everything else passes
through byte for byte. A window in Japanese (zorve) and a command-line
companion (zorve-cli).")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER
      "ZORVE maintainers <maintainers@users.noreply.c-seed-6405ce55.example>")
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # Japanese texts in Qt's own dialogs, and letters to show them in.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()
include(CPack)
