# Texts for Windows users: UTF-8 with a byte-order mark and CR LF line ends,
# which every Notepad and the console's type show as written. The sources
# stay plain UTF-8 with LF; a checkout that made them CR LF already gives
# the same text.
function(install_windows_text source name)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 byte_order_mark)
  set(converted ${CMAKE_BINARY_DIR}/windows-texts/${name})
  file(WRITE ${converted} "${byte_order_mark}${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${converted} DESTINATION .)
endfunction()
