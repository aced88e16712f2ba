# The library of measurements: importing a 96-hour file, listing and filtering
# 10,000 measurements, the daily summary of twenty 8-hour recordings (plain
# main printing figures beside floors measured in the same run).
add_executable(bench_library library/LibraryBench.cpp library/BenchRecording.h)
target_link_libraries(bench_library PRIVATE audrel_library Qt6::Sql Qt6::Core)

# The peak memory of an import per backend (audrel-cli run as a child
# process) and how soon a watching connection hears another's import, on an
# SQLite file and a throw-away PostgreSQL cluster.
if(TARGET audrel-cli)
  add_executable(bench_library_memory library/ImportMemoryBench.cpp library/BenchRecording.h)
  target_link_libraries(bench_library_memory PRIVATE audrel_library Qt6::Sql Qt6::Core)
  target_include_directories(bench_library_memory PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(bench_library_memory PRIVATE AUDREL_CLI="$<TARGET_FILE:audrel-cli>")
  add_dependencies(bench_library_memory audrel-cli)
endif()
