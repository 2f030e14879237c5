# The wire codec alone: the decoder is what faces bytes from the network.
add_executable(fuzz_wire
  ${PROJECT_SOURCE_DIR}/fuzz/fuzz_wire.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/wire.cpp
  ${PROJECT_SOURCE_DIR}/platform/gameclient/key_value_object.cpp)
