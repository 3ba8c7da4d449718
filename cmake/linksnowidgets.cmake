# Fails when the program PROGRAM needs Qt Widgets among the libraries it is linked with, as the dynamic
# loader resolves them (ldd). Run as a test: cmake -DPROGRAM=<file> -P cmake/linksnowidgets.cmake
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd could not read ${PROGRAM}")
endif()
if(NOT libraries MATCHES "libQt6Gui")
  message(FATAL_ERROR "ldd named no Qt library of ${PROGRAM}:\n${libraries}")
endif()
if(libraries MATCHES "libQt6Widgets")
  message(FATAL_ERROR "${PROGRAM} links Qt Widgets:\n${libraries}")
endif()
