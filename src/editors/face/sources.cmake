kvr_core(adventuretypes.h adventuretypes.cpp)
kvr_gui(cardpictureframe.h cardpictureframe.cpp frmadventure.h frmadventure.cpp)
