kvr_core(adventuretypes.h adventuretypes.cpp)
