krugo_add_fuzzer(NAME fuzz_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/IniFileFuzz.cpp LIBS krugo_settings CORPUS tests/data/malformed/ini)
