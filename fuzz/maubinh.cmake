# The Mậu Binh table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_maubinh_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_maubinh_dispatch.cpp)
target_link_libraries(fuzz_maubinh_dispatch PRIVATE velmora_fuzz_live_table velmora_tables_maubinh)
