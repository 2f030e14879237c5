# Home screen targets: what any publisher on the lobby chat's topic can send.
add_executable(fuzz_chat_line ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_chat_line.cpp ${PROJECT_SOURCE_DIR}/home/chat_line.cpp
                              ${PROJECT_SOURCE_DIR}/platform/widgets/markup.cpp
                              ${PROJECT_SOURCE_DIR}/platform/codec/utf8_text.cpp)
target_link_libraries(fuzz_chat_line PRIVATE velmora_utfcpp)
