# The update page's host goes into an address as it stands, with no escaping,
# so only a plain host name, an IPv4 address or an [IPv6] literal, with an
# optional port, is accepted.
function(zelv_check_update_host host)
  set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  string(LENGTH "${host}" length)
  if(length GREATER 253 OR NOT host MATCHES "^(${label}(\\.${label})*|\\[[0-9A-Fa-f:.]+\\])(:([0-9]+))?$")
    message(FATAL_ERROR "ZELV_UPDATE_HOST must be a host name with an optional :port, not \"${host}\"")
  endif()
  set(port "${CMAKE_MATCH_6}")
  if(NOT port STREQUAL "" AND (port LESS 1 OR port GREATER 65535))
    message(FATAL_ERROR "ZELV_UPDATE_HOST has a port out of range: \"${host}\"")
  endif()
endfunction()

# As a script, for the tests: cmake -DHOST=<value> -P UpdateHost.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zelv_check_update_host("${HOST}")
endif()
