# zelv_add_style(TARGET <target> RESOURCE_NAME <NAME> SOURCE <file.style>
#                [OUTPUT_TARGETS <var>] [PACKED_FILE <var>])
#
# Packs the readable style source with stylepack at build time and embeds the
# style file in <target> as the resource :/vclstyle/<NAME>, the folder the
# style manager registers styles from at start-up. A mistake in the source
# fails the build with its line number.
#
# With the win32 widgetset nothing is embedded here: the style file becomes a
# resource of type VCLSTYLE through the resource compiler, and PACKED_FILE
# names the packed file for zelv_add_windows_resources (cmake/Windows.cmake).
#
# For a static library, Qt puts the resource into extra object libraries that
# travel to whatever links <target>; OUTPUT_TARGETS names them for anyone who
# installs or exports the library.
function(zelv_add_style)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;RESOURCE_NAME;SOURCE;OUTPUT_TARGETS;PACKED_FILE" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zelv_add_style: unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required TARGET RESOURCE_NAME SOURCE)
    if(NOT arg_${required})
      message(FATAL_ERROR "zelv_add_style: ${required} is required")
    endif()
  endforeach()
  if(NOT TARGET ${arg_TARGET})
    message(FATAL_ERROR "zelv_add_style: ${arg_TARGET} is not a target")
  endif()
  # Resource names are upper case identifiers, as the style resources of the
  # platform are; the name is also a file name in the build tree.
  if(NOT arg_RESOURCE_NAME MATCHES "^[A-Z][A-Z0-9_]*$")
    message(FATAL_ERROR "zelv_add_style: RESOURCE_NAME must be an upper case identifier, "
                        "not \"${arg_RESOURCE_NAME}\"")
  endif()

  get_filename_component(source "${arg_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/vclstyle")
  set(packed "${folder}/${arg_RESOURCE_NAME}")
  file(MAKE_DIRECTORY "${folder}")

  add_custom_command(
    OUTPUT "${packed}"
    COMMAND stylepack "${source}" "${packed}"
    DEPENDS "${source}" stylepack
    COMMENT "Packing style ${arg_RESOURCE_NAME}"
    VERBATIM)
  if(arg_PACKED_FILE)
    set(${arg_PACKED_FILE} "${packed}" PARENT_SCOPE)
  endif()
  if(NOT ZELV_WIDGETSET STREQUAL "qt")
    return()
  endif()

  # BASE strips the build folder, PREFIX puts the file where the style
  # manager looks: the alias is exactly :/vclstyle/<NAME>. The file is a
  # zlib stream already; rcc compressing it again would only cost a copy at
  # every start-up.
  qt_add_resources(${arg_TARGET} "vclstyle_${arg_RESOURCE_NAME}"
    PREFIX "/vclstyle"
    BASE "${folder}"
    FILES "${packed}"
    OPTIONS --no-compress
    OUTPUT_TARGETS resource_targets)
  if(arg_OUTPUT_TARGETS)
    set(${arg_OUTPUT_TARGETS} "${resource_targets}" PARENT_SCOPE)
  endif()
endfunction()
