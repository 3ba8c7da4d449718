kvr_core(quest.h quest.cpp)
kvr_gui(frmgame.h frmgame.cpp)
