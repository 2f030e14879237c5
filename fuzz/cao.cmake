# The Cào table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_cao_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_cao_dispatch.cpp)
target_link_libraries(fuzz_cao_dispatch PRIVATE velmora_fuzz_live_table velmora_tables_cao)
