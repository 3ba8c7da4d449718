kvr_gui(frmsmallcardback.h frmsmallcardback.cpp cardbackparts.h cardbackparts.cpp)
