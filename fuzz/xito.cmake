# The Xì Tố table, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_xito_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_xito_dispatch.cpp)
target_link_libraries(fuzz_xito_dispatch PRIVATE velmora_fuzz_live_table velmora_legacy_xito)
