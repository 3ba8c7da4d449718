# The built-in art (drawn by resources/artgen, committed) goes into the core library.
list(APPEND KVR_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/resources.qrc)
