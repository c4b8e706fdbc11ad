# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake: installs into
# PREFIX, stripped as `make install` does, and checks that the program
# arrives with its desktop entry, metainfo, icons, manual pages and the
# package's documents, and that it is stripped.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file
    bin/rasthet_EDS_s_r
    bin/rasthet-eds-report
    share/applications/ru.physlab.rasthet_EDS_s_r.desktop
    share/metainfo/ru.physlab.rasthet_EDS_s_r.metainfo.xml
    share/icons/hicolor/scalable/apps/rasthet_EDS_s_r.svg
    share/icons/hicolor/48x48/apps/rasthet_EDS_s_r.png
    share/icons/hicolor/256x256/apps/rasthet_EDS_s_r.png
    share/man/man1/rasthet_EDS_s_r.1.gz
    share/man/man1/rasthet-eds-report.1.gz
    share/man/ru/man1/rasthet_EDS_s_r.1.gz
    share/doc/rasthet-eds-s-r/README.md
    share/doc/rasthet-eds-s-r/copyright
    share/doc/rasthet-eds-s-r/changelog.gz)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/ru.physlab.rasthet_EDS_s_r.desktop entry)
if(NOT entry MATCHES "\nExec=rasthet_EDS_s_r %f\n" OR NOT entry MATCHES "\nIcon=rasthet_EDS_s_r\n"
   OR NOT entry MATCHES "\nStartupWMClass=rasthet_EDS_s_r\n" OR NOT entry MATCHES "\nMimeType=text/csv;\n")
  message(FATAL_ERROR "the desktop entry does not start the installed program with its icon and window class, "
                      "or does not open readings files")
endif()
execute_process(COMMAND readelf -S ${PREFIX}/bin/rasthet_EDS_s_r OUTPUT_VARIABLE sections RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR sections MATCHES "\\.symtab|\\.debug_info")
  message(FATAL_ERROR "the installed program is not stripped")
endif()
