# The Phỏm table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_phom_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_phom_dispatch.cpp)
target_link_libraries(fuzz_phom_dispatch PRIVATE velmora_fuzz_live_table velmora_tables_phom)
