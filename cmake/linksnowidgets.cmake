# Fails when the program PROGRAM needs Qt Widgets (or, with -DLIBRARY=<name>, that library) among the
# libraries it is linked with, as the dynamic loader resolves them (ldd).
# Run as a test: cmake -DPROGRAM=<file> [-DLIBRARY=<name>] -P cmake/linksnowidgets.cmake
if(NOT LIBRARY)
  set(LIBRARY libQt6Widgets)
endif()
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd could not read ${PROGRAM}")
endif()
if(NOT libraries MATCHES "libQt6Gui")
  message(FATAL_ERROR "ldd named no Qt library of ${PROGRAM}:\n${libraries}")
endif()
if(libraries MATCHES "${LIBRARY}[.-]")
  message(FATAL_ERROR "${PROGRAM} links ${LIBRARY}:\n${libraries}")
endif()
