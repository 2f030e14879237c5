# The lobby chat: what any publisher on its topic can send, read and then shown by the
# live chat of the home screen.
add_executable(fuzz_chat_line ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_chat_line.cpp)
target_link_libraries(fuzz_chat_line PRIVATE velmora_fuzz_live_table velmora_home)
