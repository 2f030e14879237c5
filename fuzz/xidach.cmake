# The Xì Dách table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_xidach_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_xidach_dispatch.cpp)
target_link_libraries(fuzz_xidach_dispatch PRIVATE velmora_fuzz_live_table velmora_tables_xidach)
