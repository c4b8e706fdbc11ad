# SPDX-License-Identifier: GPL-3.0-or-later
# Under Emscripten the build sees only its own system root.  Debian's Boost,
# {fmt} and libxlsxwriter headers (all header-only to the calculation, or
# declarations alone) come from a folder that holds those alone, never the
# whole of /usr/include, whose C library headers are the build machine's.
set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(entry boost fmt xlsxwriter xlsxwriter.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: make wasm installs libboost-dev, libfmt-dev and libxlsxwriter-dev")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${host_headers}/${entry} SYMBOLIC)
endforeach()

add_library(Boost::headers INTERFACE IMPORTED)
set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
set_target_properties(fmt::fmt-header-only PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${host_headers}
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
set(XLSXWRITER_INCLUDE_DIR ${host_headers})
