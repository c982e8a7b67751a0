# The drawing round-trip fuzzer (libFuzzer), built where the compiler is clang:
#   build/fuzz/hollowtype-drawing-roundtrip-fuzz fuzz/corpus/drawing_roundtrip
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(hollowtype-drawing-roundtrip-fuzz
    ${PROJECT_SOURCE_DIR}/fuzz/drawing_roundtrip_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/drawing_roundtrip_check.cpp)
  target_include_directories(hollowtype-drawing-roundtrip-fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(hollowtype-drawing-roundtrip-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(hollowtype-drawing-roundtrip-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(hollowtype-drawing-roundtrip-fuzz PRIVATE hollowtype-drawing)
  set_target_properties(hollowtype-drawing-roundtrip-fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endif()
