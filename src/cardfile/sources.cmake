kvr_core(cardkind.h cardkind.cpp export.h exportcore.cpp)
kvr_gui(cardfile.h cardfile.cpp export.cpp)
