kvr_core(texthelpers.h texthelpers.cpp picturefile.h picturefile.cpp)
kvr_gui(procedures.h procedures.cpp editorwindow.h editorwindow.cpp windowid.h
        panel.h panel.cpp frmsplash.h frmsplash.cpp frmmenu.h frmmenu.cpp)
