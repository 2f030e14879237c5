# The Xì Dách dispatcher's decoder: typed objects from the server into the table's messages.
add_executable(fuzz_xidach_dispatch
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_xidach_dispatch.cpp
  ${PROJECT_SOURCE_DIR}/tables/xidach/xidach_messages.cpp
  ${PROJECT_SOURCE_DIR}/tables/xidach/xidach_rules.cpp
  ${PROJECT_SOURCE_DIR}/session/message_check.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/key_value_object.cpp
  ${PROJECT_SOURCE_DIR}/platform/runtime/log.cpp)
target_link_libraries(fuzz_xidach_dispatch PRIVATE fmt::fmt)
