# Fails when a file of the core (src/core, tests/core), of the print layer (src/print) or the program's launcher (src/app/main.cpp and the
# header of the windows' module it loads) includes a header of Qt Widgets: the core is the part of the
# program that runs without a window. Run at every build: cmake -DROOT=<source> -DWIDGETS=<QtWidgets
# include folder> -P cmake/nowidgetsincore.cmake
file(GLOB_RECURSE core_files ${ROOT}/src/core/*.h ${ROOT}/src/core/*.cpp ${ROOT}/src/print/*.h
     ${ROOT}/src/print/*.cpp ${ROOT}/tests/core/*.h ${ROOT}/tests/core/*.cpp)
list(APPEND core_files ${ROOT}/src/app/main.cpp ${ROOT}/src/app/windowedpart.h)
set(found "")
foreach(file ${core_files})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
    if(header MATCHES "^QtWidgets/" OR (NOT name MATCHES "/" AND EXISTS "${WIDGETS}/${name}"))
      file(RELATIVE_PATH where ${ROOT} ${file})
      list(APPEND found "${where}: ${header}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "The core or the print layer includes widgets:\n  ${lines}")
endif()
