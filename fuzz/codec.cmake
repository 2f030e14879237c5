# Codec targets: hostile JSON and XML text through the same code the client runs.
set(codec_dir ${PROJECT_SOURCE_DIR}/platform/codec)

add_executable(fuzz_json ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_json.cpp ${codec_dir}/json.cpp)
target_link_libraries(fuzz_json PRIVATE nlohmann_json::nlohmann_json velmora_utfcpp)

add_executable(fuzz_xml ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_xml.cpp ${codec_dir}/xml.cpp)
target_link_libraries(fuzz_xml PRIVATE pugixml::pugixml)

