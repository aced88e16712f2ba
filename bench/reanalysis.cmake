# Re-analysis, CSV export and audrel-cli stats beside wc -l and pandas (plain
# main printing figures beside floors measured in the same run).
if(TARGET audrel-cli)
  add_executable(bench_reanalysis reanalysis/ReanalysisBench.cpp)
  target_link_libraries(bench_reanalysis PRIVATE audrel_files Qt6::Core)
  target_include_directories(bench_reanalysis PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(bench_reanalysis PRIVATE AUDREL_CLI="$<TARGET_FILE:audrel-cli>")
  add_dependencies(bench_reanalysis audrel-cli)
endif()
