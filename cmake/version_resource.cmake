# A Windows program's version resource, where Explorer's Properties and
# installers read the project's version: as text and as the resource's four
# numbers, those the version does not name 0.
function(add_version_resource target description)
  set(version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
                      ${PROJECT_VERSION_TWEAK} 0 0 0)
  list(SUBLIST version_numbers 0 4 version_numbers)
  list(JOIN version_numbers , version_numbers)
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()
