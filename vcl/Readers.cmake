# The readers of outside data (form text, style files, PNG) need neither a
# toolkit nor a display, so they stand alone: the host tools and the fuzz
# targets link them by themselves. Included by vcl/CMakeLists.txt and by the
# host-tools build (tools/host), which builds them with the host's compiler.
add_library(vcl_readers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/System.h ${CMAKE_CURRENT_LIST_DIR}/System.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormText.h ${CMAKE_CURRENT_LIST_DIR}/FormTextLexer.h ${CMAKE_CURRENT_LIST_DIR}/FormText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleFile.h ${CMAKE_CURRENT_LIST_DIR}/StyleFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngImage.h ${CMAKE_CURRENT_LIST_DIR}/PngImage.cpp
)
get_filename_component(_zelv_top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
target_include_directories(vcl_readers PUBLIC "${_zelv_top}")
target_link_libraries(vcl_readers PUBLIC ZLIB::ZLIB PRIVATE zelv_warnings)
