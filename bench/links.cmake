target_link_libraries(bench_runtime PRIVATE velmora_platform_runtime)
# Debian's libmsgpack-cxx-dev: CMake package msgpack, target msgpackc-cxx (the reference
# the wire benchmark is measured against).
find_package(msgpack CONFIG REQUIRED)
# MessagePack's side lives in its own source file, so that neither codec is inlined into the
# benchmark loop while the other is not.
target_sources(bench_wire PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/msgpack_table.cpp)
target_link_libraries(bench_wire PRIVATE velmora_platform_gameclient msgpackc-cxx)
target_link_libraries(bench_ui PRIVATE velmora_platform_tween velmora_platform_widgets)
target_link_libraries(bench_canvas PRIVATE velmora_platform_canvas)
target_link_libraries(bench_maubinh PRIVATE velmora_tables_maubinh)
target_link_libraries(bench_slot PRIVATE velmora_minigames)
target_link_libraries(bench_render PRIVATE velmora_platform_render)
