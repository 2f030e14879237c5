# The Tài Xỉu room, live in its scene, fed the messages its decoder accepts.
add_executable(fuzz_taixiu_dispatch ${PROJECT_SOURCE_DIR}/fuzz/fuzz_taixiu_dispatch.cpp)
target_link_libraries(fuzz_taixiu_dispatch PRIVATE velmora_fuzz_live_table velmora_minigames)
