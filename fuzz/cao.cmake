# The Cào dispatcher's decoder: typed objects from the server into the table's messages.
add_executable(fuzz_cao_dispatch
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_cao_dispatch.cpp
  ${PROJECT_SOURCE_DIR}/tables/cao/cao_messages.cpp
  ${PROJECT_SOURCE_DIR}/tables/cao/cao_rules.cpp
  ${PROJECT_SOURCE_DIR}/session/message_check.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/key_value_object.cpp
  ${PROJECT_SOURCE_DIR}/platform/runtime/log.cpp)
target_link_libraries(fuzz_cao_dispatch PRIVATE fmt::fmt)
