# The XiPe dispatcher's decoder: typed objects from the server into the table's messages.
add_executable(fuzz_xipe_dispatch
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_xipe_dispatch.cpp
  ${PROJECT_SOURCE_DIR}/tables/xipe/xipe_messages.cpp
  ${PROJECT_SOURCE_DIR}/session/message_check.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/key_value_object.cpp
  ${PROJECT_SOURCE_DIR}/platform/runtime/log.cpp)
target_link_libraries(fuzz_xipe_dispatch PRIVATE fmt::fmt)
