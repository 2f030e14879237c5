# The Tiến lên table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_tlmn_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_tlmn_dispatch.cpp)
target_link_libraries(fuzz_tlmn_dispatch PRIVATE velmora_fuzz_live_table velmora_tables_tienlen)
