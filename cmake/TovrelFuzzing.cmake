# Every library of our own is compiled with the fuzzer's coverage hooks and both sanitizers, so that
# the fuzz targets see into the parsers they drive; only the targets themselves link libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TOVREL_FUZZ needs clang (libFuzzer); configure with CMAKE_CXX_COMPILER=clang++-14")
endif()
set(TOVREL_SANITIZERS address,undefined)
# UBSan findings abort, so that libFuzzer keeps the input that caused them.
add_compile_options(-fsanitize=fuzzer-no-link,${TOVREL_SANITIZERS} -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
add_link_options(-fsanitize=${TOVREL_SANITIZERS})
