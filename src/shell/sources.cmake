kvr_core(texthelpers.h texthelpers.cpp picturefile.h picturefile.cpp)
kvr_gui(procedures.h procedures.cpp editorwindow.h editorwindow.cpp windows.h windows.cpp
        panel.h panel.cpp startup.h startup.cpp frmsplash.h frmsplash.cpp frmmenu.h frmmenu.cpp)
