# The ability library's data file: copied beside the built program (where the program looks first) and
# installed into <prefix>/share/kestovar-card-creator (where it looks next, found from the program's
# folder and from the prefix it was built for).
include(GNUInstallDirs)
set(KVR_ABILITIES_FILE ${CMAKE_SOURCE_DIR}/resources/Abilities.dat)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/rules/abilitylibrary.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             KVR_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/kestovar-card-creator")
add_custom_target(kvr_abilities_file ALL
                  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KVR_ABILITIES_FILE}
                          $<TARGET_FILE_DIR:kestovar-card-creator>/Abilities.dat
                  DEPENDS ${KVR_ABILITIES_FILE}
                  COMMENT "Abilities.dat beside the program"
                  VERBATIM)
install(FILES ${KVR_ABILITIES_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/kestovar-card-creator)
