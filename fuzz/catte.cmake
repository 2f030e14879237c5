# The Catte table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_catte_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_catte_dispatch.cpp)
target_link_libraries(fuzz_catte_dispatch PRIVATE velmora_fuzz_live_table velmora_tables_catte)
