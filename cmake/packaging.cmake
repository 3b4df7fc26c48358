# The Windows package, made by CPack from the install rules with the
# project's one version: a zip of the two programs, their read-me and the
# licence (cpack -G ZIP). The Linux packages are Debian's (debian/).
# Included before the programs' folders, whose install rules follow the
# layout set here.
if(WIN32)
  set(CPACK_PACKAGE_NAME zorve)
  set(CPACK_PACKAGE_VENDOR ZORVE)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_STRIP_FILES ON)
  set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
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
  include(CPack)
endif()
