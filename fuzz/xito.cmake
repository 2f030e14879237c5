# The Xì Tố dispatcher's decoder: typed objects from the server into the table's messages.
add_executable(fuzz_xito_dispatch
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_xito_dispatch.cpp
  ${PROJECT_SOURCE_DIR}/legacy/xito/xito_messages.cpp
  ${PROJECT_SOURCE_DIR}/session/message_check.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/key_value_object.cpp
  ${PROJECT_SOURCE_DIR}/platform/runtime/log.cpp)
target_link_libraries(fuzz_xito_dispatch PRIVATE fmt::fmt)
