krugo_add_fuzzer(NAME fuzz_pictures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PictureLoadFuzz.cpp LIBS krugo_orimage CORPUS tests/data/malformed/pictures)
