# The Tài Xỉu dispatcher's decoder: typed objects from the server into the room's messages.
add_executable(fuzz_taixiu_dispatch
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_taixiu_dispatch.cpp
  ${PROJECT_SOURCE_DIR}/minigames/tai_xiu_messages.cpp
  ${PROJECT_SOURCE_DIR}/session/message_check.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/key_value_object.cpp
  ${PROJECT_SOURCE_DIR}/platform/runtime/log.cpp)
target_link_libraries(fuzz_taixiu_dispatch PRIVATE fmt::fmt)
