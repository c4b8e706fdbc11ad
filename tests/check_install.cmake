# cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake: installs into
# PREFIX and checks that the program arrives with its desktop entry,
# metainfo and icon.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file
    bin/rasthet_EDS_s_r
    share/applications/ru.physlab.rasthet_EDS_s_r.desktop
    share/metainfo/ru.physlab.rasthet_EDS_s_r.metainfo.xml
    share/icons/hicolor/scalable/apps/rasthet_EDS_s_r.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/ru.physlab.rasthet_EDS_s_r.desktop entry)
if(NOT entry MATCHES "\nExec=rasthet_EDS_s_r\n" OR NOT entry MATCHES "\nIcon=rasthet_EDS_s_r\n")
  message(FATAL_ERROR "the desktop entry does not start the installed program with its icon")
endif()
